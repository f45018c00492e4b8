"""What the setup carries and what its install makes of each file: the name it has in the
target folder, or why it is not left there. The list itself is read by the payload's
shared reader (payload/file_list.py)."""
import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload"))
import file_list  # noqa: E402
from file_list import LIST_NAME  # noqa: E402

# What the install does in the target folder after unpacking, in this order (the unpack in
# tools/Unpack.cpp, the install action in forms/Unit2Install.cpp); Windows compares the
# names without regard to case. The unpack deletes the list,
_LIST_DELETED = "the file list: the setup reads it and deletes it from the target folder after unpacking"
# the install then deletes files of the previous generation and of an earlier installation
_OLD_FILES = ("Oskal.dll", "Quilat.dll", "Oskal.cnt", "Oskal.hlp", "Pavix.dll", "Nerolt.dll")
_OLD_DELETED = "deleted by the install after unpacking, as a file an earlier installation left"
# and gives the two Norwegian modules their working names.
_RENAMED = {"pavix.nrw": "pavix.dll", "nerolt.nrw": "Nerolt.dll"}


@dataclass(frozen=True)
class Carried:
    line: str           # the list line: the file's path as carried
    path: str           # the payload file the setup carries the bytes of
    installed_as: str   # its path in the target folder after the install; empty: not left there
    not_installed: str  # why not, when it is not


def fate(line):
    """(installed name, "") or ("", why it is not installed) of a list line."""
    if "\\" in line:
        return line, ""  # only files in the target folder itself are deleted or renamed
    lower = line.lower()
    if lower == LIST_NAME:
        return "", _LIST_DELETED
    if lower in (old.lower() for old in _OLD_FILES):
        return "", _OLD_DELETED
    return _RENAMED.get(lower, line), ""


def payload(payload_dir):
    """(version, [Carried]): the list's last line and the files it carries, in list order."""
    version, files = file_list.payload(payload_dir)
    return version, [Carried(line, path, *fate(line)) for line, path in files]
