"""The payload's file list read as the setup reads it: its lines, the version (the last
one) and the files it installs."""
import os

LIST_NAME = "file.lst"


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
    """(version, [(list line, file)]): the list's last line and the files it installs; a
    line naming the list itself installs the list."""
    list_path = os.path.join(payload_dir, LIST_NAME)
    with open(list_path, "rb") as f:
        lines = [line.decode("ascii") for line in split_lines(f.read())]
    if not lines:
        raise ValueError("%s has no line" % list_path)
    files = [(line, list_path if line.lower() == LIST_NAME else os.path.join(payload_dir, line.replace("\\", "/")))
             for line in lines[:-1]]
    return lines[-1], files
