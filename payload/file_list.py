"""The payload's file list as the setup reads it, for every Python reader of the build, its
tests and its benchmarks: the line rule, the entry name rule, the lines of a list file and
the files a payload folder's list carries."""
import os

import install_rules

# The list's own name, with the install's other file rules.
LIST_NAME = install_rules.read().list_name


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


def entry_name(line):
    """The resource entry that carries a list line (bytes): space, "-", "." and "\\" become
    "_", in upper case as the packer stores it."""
    return bytes(b"_"[0] if c in b" -.\\" else c for c in line).upper().decode("ascii")


def list_lines(list_path):
    """The lines of a list file, as text."""
    with open(list_path, "rb") as f:
        return [line.decode("ascii") for line in split_lines(f.read())]


def write_list(list_path, files, version):
    """A list file naming `files` (list lines) and ending with `version`, CR LF line ends."""
    with open(list_path, "wb") as f:
        f.write(("\r\n".join(list(files) + [version]) + "\r\n").encode("ascii"))


def payload(payload_dir):
    """(version, [(list line, file)]): the list's last line and the files it carries, in list
    order; a line naming the list itself carries the list."""
    list_path = os.path.join(payload_dir, LIST_NAME)
    lines = list_lines(list_path)
    if not lines:
        raise ValueError("%s has no line" % list_path)
    files = [(line, list_path if line.lower() == LIST_NAME.lower() else os.path.join(payload_dir, line.replace("\\", "/")))
             for line in lines[:-1]]
    return lines[-1], files
