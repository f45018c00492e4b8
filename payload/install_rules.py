"""The install's file rules (install_rules.txt) for every reader: the release writer's
bill of materials reads them here, and the build runs this file to make the setup's C++
table of them (InstallRules.h), so that the two cannot tell different stories."""
import os
import sys
from dataclasses import dataclass

RULES_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "install_rules.txt")


@dataclass(frozen=True)
class Deletion:
    name: str
    only_with: str  # empty: always; otherwise deleted only when this file is in the folder


@dataclass(frozen=True)
class Rename:
    source: str
    target: str


@dataclass(frozen=True)
class Rules:
    list_name: str      # the file list's own name, deleted after unpacking
    deletions: tuple    # (Deletion, ...) in the install's order
    renames: tuple      # (Rename, ...) in the install's order


def _name(word, where):
    # The names go into C++ string literals and are files of the target folder itself.
    if not word or any(c in '\\/"' or not " " < c <= "~" for c in word):
        raise ValueError("%s: %r is not a plain file name" % (where, word))
    return word


def read(path=RULES_PATH):
    """The rules of `path`; ValueError names the line that breaks the format."""
    list_names, deletions, renames = [], [], []
    with open(path, encoding="ascii") as f:
        for number, text in enumerate(f, 1):
            words = text.split()
            if not words or words[0].startswith("#"):
                continue
            where = "%s:%d" % (path, number)
            kind, names = words[0], [_name(w, where) for w in words[1:]]
            if kind == "list" and len(names) == 1:
                list_names.append(names[0])
            elif kind == "delete" and len(names) == 1:
                deletions.append(Deletion(names[0], ""))
            elif kind == "delete" and len(names) == 3 and names[1] == "if":
                deletions.append(Deletion(names[0], names[2]))
            elif kind == "rename" and len(names) == 2:
                renames.append(Rename(*names))
            else:
                raise ValueError("%s: not a rule: %s" % (where, text.strip()))
    if len(list_names) != 1:
        raise ValueError("%s: one list line wanted, %d found" % (path, len(list_names)))
    return Rules(list_names[0], tuple(deletions), tuple(renames))


def _literal(text):
    return '"%s"' % text if text else "nullptr"


def header(rules):
    """The C++ table of `rules`, namespace Payload."""
    out = ["// Made by the build from payload/install_rules.txt (payload/install_rules.py); edit that file.",
           "#pragma once", "", "namespace Payload {", "",
           "// The file list's own name: the setup does not leave a file of that name in the target folder.",
           "inline constexpr const char* kListFile = %s;" % _literal(rules.list_name), "",
           "// A file deleted after the unpacking; with onlyWith, only when that file is in the folder.",
           "struct OldFile {", "    const char* name;", "    const char* onlyWith;", "};",
           "inline constexpr OldFile kOldFiles[] = {"]
    out += ["    {%s, %s}," % (_literal(d.name), _literal(d.only_with)) for d in rules.deletions]
    out += ["};", "", "// A module given its working name after the deletions.",
            "struct Rename {", "    const char* source;", "    const char* target;", "};",
            "inline constexpr Rename kRenames[] = {"]
    out += ["    {%s, %s}," % (_literal(r.source), _literal(r.target)) for r in rules.renames]
    out += ["};", "", "}  // namespace Payload", ""]
    return "\n".join(out)


if __name__ == "__main__":
    # install_rules.py OUTPUT: writes the C++ table of the rules to OUTPUT.
    if len(sys.argv) != 2:
        sys.exit("usage: install_rules.py OUTPUT")
    try:
        text = header(read())
    except ValueError as e:
        sys.exit(str(e))
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as f:
        f.write(text)
