#!/usr/bin/python3
"""The customer's check of a release (check_sbom.py --shipped) run as the README gives it:
on the three shipped files alone in a folder of their own, named relative to it. It passes
on the build's files and fails on each file changed in a way that a mismatch must show.

usage: check_shipped.py SETUP.EXE NOTICES SBOM WORK_DIR"""
import json
import os
import shutil
import subprocess
import sys

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_sbom.py")
SHIPPED = ("SetupPavix.exe", "THIRD-PARTY-NOTICES.txt", "SetupPavix.cdx.json")


def other_file_hash(folder):
    path = os.path.join(folder, "SetupPavix.cdx.json")
    with open(path, encoding="utf-8") as f:
        bom = json.load(f)
    carried = next(c for c in bom["components"] if c["type"] == "file" and c["name"] != "file.lst")
    carried["hashes"][0]["content"] = "0" * 64
    with open(path, "w", encoding="utf-8") as f:
        json.dump(bom, f)


def component_left_out(folder):
    path = os.path.join(folder, "THIRD-PARTY-NOTICES.txt")
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    with open(path, "wb") as f:
        f.write(b"\r\n".join(line for line in lines if not line.startswith(b"  2. ")))


def setup_grown(folder):
    with open(os.path.join(folder, "SetupPavix.exe"), "ab") as f:
        f.write(b"\0")


def check(folder):
    result = subprocess.run([sys.executable, CHECKER, "--shipped", SHIPPED[2], SHIPPED[0], SHIPPED[1]], cwd=folder,
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main(exe, notices, sbom, work):
    shutil.rmtree(work, ignore_errors=True)
    errors = []
    cases = [("the build's files", None, 0), ("a carried file's hash changed in the bill", other_file_hash, 1),
             ("a component left out of the notices", component_left_out, 1), ("a byte added to the setup", setup_grown, 1)]
    for number, (what, change, expected) in enumerate(cases):
        folder = os.path.join(work, str(number))
        os.makedirs(folder)
        for source, name in zip((exe, notices, sbom), SHIPPED):
            shutil.copyfile(source, os.path.join(folder, name))
        if change:
            change(folder)
        code, output = check(folder)
        if code != expected or (expected and "FAIL:" not in output):
            errors.append("%s: the check answered %d, not %d:\n%s" % (what, code, expected, output))
    for e in errors:
        print("FAIL:", e)
    print("the shipped files' check, %d cases: %s" % (len(cases), "FAILED" if errors else "ok"))
    if not errors:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
