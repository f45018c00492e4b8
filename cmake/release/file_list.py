"""The payload's file list read as the setup reads it: its lines, the version (the last
one), the files it carries, and what its install makes of each: the name it has in the
target folder, or why it is not left there."""
import os
from dataclasses import dataclass

LIST_NAME = "file.lst"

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


def split_lines(data):
    """The setup's own line rule: CR LF, CR or LF; a zero byte ends the text."""
    data = data.split(b"\0", 1)[0]
    lines, i = [], 0
    while i < len(data):
        j = i
        while j < len(data) and data[j] not in b"\r\n":
            j += 1
        lines.append(data[i:j])
        if data[j:j + 2] == b"\r\n":
            j += 1
        i = j + 1
    return lines


def payload(payload_dir):
    """(version, [Carried]): the list's last line and the files it carries, in list order;
    a line naming the list itself carries the list."""
    list_path = os.path.join(payload_dir, LIST_NAME)
    with open(list_path, "rb") as f:
        lines = [line.decode("ascii") for line in split_lines(f.read())]
    if not lines:
        raise ValueError("%s has no line" % list_path)
    files = []
    for line in lines[:-1]:
        path = list_path if line.lower() == LIST_NAME else os.path.join(payload_dir, line.replace("\\", "/"))
        files.append(Carried(line, path, *fate(line)))
    return lines[-1], files
