#!/usr/bin/python3
"""Checks from the built image that the program entry's first call is the one that
restricts the DLL search to the system folder, so that nothing the entry does before it
can load a DLL by name from the setup's folder. Reads the addresses from the link map and
the code with the cross binutils' objdump.

usage: check_entry_locks_first.py SETUP.EXE SETUP.MAP"""
import re
import subprocess
import sys

ENTRY = "WinMain"
LOCK = "Setup::RestrictDllSearchToSystemFolder()"
OBJDUMP = "x86_64-w64-mingw32-objdump"


def address_of(map_text, symbol):
    match = re.search(r"^\s+0x([0-9a-f]+)\s+" + re.escape(symbol) + r"\s*$", map_text, re.M)
    if not match:
        sys.exit("FAIL: the map places no %s" % symbol)
    return int(match.group(1), 16)


def first_call(exe, start):
    code = subprocess.run([OBJDUMP, "-d", "--start-address=0x%x" % start, "--stop-address=0x%x" % (start + 0x100), exe],
                          check=True, capture_output=True, text=True).stdout
    for line in code.splitlines():
        match = re.search(r"\tcall\s+(\S+)", line)
        if match:
            return match.group(1)
    return None


def main(exe, map_path):
    with open(map_path) as f:
        map_text = f.read()
    entry, lock = address_of(map_text, ENTRY), address_of(map_text, LOCK)
    call = first_call(exe, entry)
    if call != "0x%x" % lock:
        print("FAIL: %s's first call goes to %s, not to %s at 0x%x" % (ENTRY, call, LOCK, lock))
        return 1
    print("%s's first call is %s: ok" % (ENTRY, LOCK))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
