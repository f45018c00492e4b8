#!/usr/bin/python3
"""The link time stamp of the PE header is SOURCE_DATE_EPOCH as the configure step saw
it, or zero when it saw none, whatever the environment of the link says; the linker's
checksum is valid either way. Links a smallest program with cmake/Reproducible.cmake.

usage: check_link_stamp.py PROJECT_DIR WORK_DIR TOOLCHAIN_FILE PROJECT_ROOT"""
import os
import shutil
import subprocess
import sys

import pefile

# (case, SOURCE_DATE_EPOCH when configuring, SOURCE_DATE_EPOCH when linking, stamp expected)
CASES = [
    ("none configured", None, "1234567890", 0),
    ("configured", "1700000000", None, 1700000000),
    ("configured, another one when linking", "1700000000", "1234567890", 1700000000),
]


def environment(epoch):
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = epoch
    return env


def main(project, work, toolchain, root):
    errors = []
    for name, configured, linked, expected in CASES:
        build = os.path.join(work, name.replace(" ", "-").replace(",", ""))
        shutil.rmtree(build, ignore_errors=True)
        subprocess.run(["cmake", "-S", project, "-B", build, "-G", "Ninja", "-DCMAKE_TOOLCHAIN_FILE=" + toolchain,
                        "-DPROJECT_ROOT=" + root], env=environment(configured), check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build], env=environment(linked), check=True, stdout=subprocess.DEVNULL)
        pe = pefile.PE(os.path.join(build, "link_stamp.exe"), fast_load=True)
        if pe.FILE_HEADER.TimeDateStamp != expected:
            errors.append("%s: time stamp %d, expected %d" % (name, pe.FILE_HEADER.TimeDateStamp, expected))
        if pe.OPTIONAL_HEADER.CheckSum == 0 or pe.OPTIONAL_HEADER.CheckSum != pe.generate_checksum():
            errors.append("%s: checksum 0x%x, computed 0x%x" % (name, pe.OPTIONAL_HEADER.CheckSum,
                                                                pe.generate_checksum()))
    for e in errors:
        print("FAIL:", e)
    print("link time stamps:", "FAILED" if errors else "ok for %d cases" % len(CASES))
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
