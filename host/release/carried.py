"""What the setup carries and what its install makes of each file: the name it has in the
target folder, or why it is not left there. The list is read by the payload's shared
reader (payload/file_list.py), the install's file rules by payload/install_rules.py: the
same rules the setup's own install is built from."""
import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload"))
import file_list  # noqa: E402
import install_rules  # noqa: E402

_LIST_DELETED = "the file list: the setup reads it and deletes it from the target folder after unpacking"
_OLD_DELETED = "deleted by the install after unpacking, as a file an earlier installation left"
_MADE_ROOM = "deleted by the install after unpacking, to make room for %s renamed to %s"


@dataclass(frozen=True)
class Carried:
    line: str           # the list line: the file's path as carried
    path: str           # the payload file the setup carries the bytes of
    installed_as: str   # its path in the target folder after the install; empty: not left there
    not_installed: str  # why not, when it is not


def fates(lines, rules=None):
    """{list line: (installed name, "") or ("", why it is not installed)} after a complete
    install of `lines` into an empty folder, the rules applied in their order. Windows
    compares the names without regard to case; only files of the target folder itself are
    deleted or renamed."""
    rules = rules or install_rules.read()
    # The target folder's own files: lower-case name -> (list line it holds, its name there).
    folder = {line.lower(): (line, line) for line in lines if "\\" not in line}
    gone = {}
    listed = folder.pop(rules.list_name.lower(), None)
    if listed:
        gone[listed[0]] = _LIST_DELETED
    rename_of = {r.source.lower(): r for r in rules.renames}
    for deletion in rules.deletions:
        if deletion.only_with and deletion.only_with.lower() not in folder:
            continue
        deleted = folder.pop(deletion.name.lower(), None)
        if deleted:
            rename = rename_of.get(deletion.only_with.lower())
            gone[deleted[0]] = _MADE_ROOM % (rename.source, rename.target) if rename else _OLD_DELETED
    for rename in rules.renames:
        # A rename fails where its source is missing or its target exists.
        source, target = rename.source.lower(), rename.target.lower()
        if source in folder and target not in folder:
            folder[target] = (folder.pop(source)[0], rename.target)
    result = {line: ("", why) for line, why in gone.items()}
    result.update({line: (name, "") for line, name in folder.values()})
    result.update({line: (line, "") for line in lines if "\\" in line})
    return result


def payload(payload_dir):
    """(version, [Carried]): the list's last line and the files it carries, in list order."""
    version, files = file_list.payload(payload_dir)
    fate = fates([line for line, _ in files])
    return version, [Carried(line, path, *fate[line]) for line, path in files]
