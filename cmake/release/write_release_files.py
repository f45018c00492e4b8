#!/usr/bin/python3
"""Writes what a publisher ships beside the setup, from the facts of its build: the
third-party notices and the CycloneDX bill of materials. Run by the build after the
setup's link (and signing, which it follows); it reads the finished file, never writes it.

usage: write_release_files.py --setup EXE --map MAP --build-dir DIR --payload-dir DIR
         [--dep NAME=FOLDER]... [--source-date-epoch SECONDS] --notices OUT --sbom OUT"""
import argparse
import os
import sys

# Nothing written into the source tree: no byte-code caches beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import attribution  # noqa: E402
import notices  # noqa: E402
import sbom  # noqa: E402

LIST_NAME = "file.lst"


def split_lines(data):
    """The setup's own line rule: CR LF, CR or LF; a zero byte ends the text."""
    data = data.split(b"\0", 1)[0]
    lines, i = [], 0
    while i < len(data):
        j = i
        while j < len(data) and data[j] not in b"\r\n":
            j += 1
        lines.append(data[i:j].decode("ascii"))
        if data[j:j + 2] == b"\r\n":
            j += 1
        i = j + 1
    return lines


def payload(payload_dir):
    """(version, [(list line, file)]): the list's last line and the files it installs; a
    line naming the list itself installs the list."""
    list_path = os.path.join(payload_dir, LIST_NAME)
    with open(list_path, "rb") as f:
        lines = split_lines(f.read())
    if not lines:
        raise ValueError("%s has no line" % list_path)
    files = [(line, list_path if line.lower() == LIST_NAME else os.path.join(payload_dir, line.replace("\\", "/")))
             for line in lines[:-1]]
    return lines[-1], files


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    for option in ("--setup", "--map", "--build-dir", "--payload-dir", "--notices", "--sbom"):
        parser.add_argument(option, required=True)
    parser.add_argument("--dep", action="append", default=[])
    parser.add_argument("--source-date-epoch", default="")
    args = parser.parse_args()

    with open(args.map, encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    try:
        linked = attribution.attribute(map_text, args.build_dir, dict(d.split("=", 1) for d in args.dep))
        statements = attribution.statements(linked)
    except attribution.Unattributed as e:
        sys.exit("write_release_files: %s" % e)
    version, files = payload(args.payload_dir)
    name = os.path.splitext(os.path.basename(args.setup))[0]
    notices.write(args.notices, name, version, linked, statements)
    sbom.write(args.sbom, sbom.document(args.setup, name, version, linked, files, args.source_date_epoch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
