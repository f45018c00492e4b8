#!/usr/bin/python3
"""Writes an unpack benchmark payload and a file list naming its files, the list itself
and a version line. Two shapes:
  make_payload.py FOLDER COUNT MB          COUNT files of MB megabytes of random bytes
  make_payload.py FOLDER --many COUNT      COUNT files of 2 to 6 KB in help\\ subfolders,
                                           a product's help pages and definitions
Usage: make_payload.py FOLDER COUNT MB | make_payload.py FOLDER --many COUNT"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "payload"))
import file_list  # noqa: E402

# Files per subfolder of the many-files payload: a few dozen folders for thousands of
# files, as a product spreads them (one folder of thousands slows every lookup in it).
PER_FOLDER = 250


def large(count, megabytes):
    for i in range(1, count + 1):
        yield f"part-{i:02d}.bin", megabytes << 20


def many(count):
    rng = random.Random(count)
    for i in range(count):
        yield f"help\\sec-{i // PER_FOLDER + 1:02d}\\page-{i + 1:05d}.htm", rng.randint(2048, 6144)


def main() -> None:
    folder = sys.argv[1]
    if sys.argv[2] == "--many":
        files = list(many(int(sys.argv[3])))
    else:
        files = list(large(int(sys.argv[2]), int(sys.argv[3])))
    for name, size in files:
        path = os.path.join(folder, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            for start in range(0, size, 1 << 20):
                out.write(os.urandom(min(1 << 20, size - start)))
    # Written last: the build treats the list as the sign that the payload is complete.
    file_list.write_list(os.path.join(folder, file_list.LIST_NAME),
                         [name for name, _ in files] + [file_list.LIST_NAME], "1.00.000")


if __name__ == "__main__":
    main()
