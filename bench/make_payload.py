#!/usr/bin/python3
"""Writes the unpack benchmark's payload: COUNT files of MB megabytes of random bytes
and a file list naming them, the list itself and a version line.
Usage: make_payload.py FOLDER COUNT MB"""
import os
import sys


def main() -> None:
    folder, count, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(folder, exist_ok=True)
    names = [f"part-{i:02d}.bin" for i in range(1, count + 1)]
    for name in names:
        with open(os.path.join(folder, name), "wb") as out:
            for _ in range(megabytes):
                out.write(os.urandom(1 << 20))
    lines = names + ["file.lst", "1.00.000"]
    # Written last: the build treats the list as the sign that the payload is complete.
    with open(os.path.join(folder, "file.lst"), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
