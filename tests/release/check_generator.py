#!/usr/bin/python3
"""Runs the build's notice and bill-of-materials writer again on the setup's link map, as
built and changed: the same inputs give the same bytes as the build's; a time stamp comes
only from SOURCE_DATE_EPOCH (and changes the serial number); a linked input that no
declared component accounts for (a test library, an object of no package, a file of an
undeclared Debian package) stops it with the input named; a further archive of a declared
package is added to that package's evidence; header-only code is listed only while its
sections are in the image.

usage: check_generator.py NOTICES SBOM WORK_DIR -- WRITER ARGS... (the build's command)"""
import json
import os
import re
import shutil
import subprocess
import sys

MEMBERS = "Archive member included to satisfy reference by file (symbol)\n\n"


def add_member(member):
    return lambda text: text.replace(MEMBERS, MEMBERS + member + "\n" + " " * 30 + "main.cpp.obj (WinMain)\n", 1)


def add_load(path):
    return lambda text: text.replace("\nOUTPUT(", "\nLOAD %s\nOUTPUT(" % path, 1)


def without_sections(pattern):
    return lambda text: "\n".join(line for line in text.split("\n") if not re.search(pattern, line))


def libssp(text):
    libgcc = re.search(r"^(/\S+/)libgcc\.a\(", text, re.M).group(1)
    return add_member(libgcc + "libssp.a(ssp.o)")(text)


def sbom_of(out):
    with open(os.path.join(out, "sbom.json"), encoding="utf-8") as f:
        return json.load(f)


def names(out):
    return [c["name"] for c in sbom_of(out)["components"] if c["type"] == "library"]


def same_as_build(out, built):
    errors = []
    for made, original in (("notices.txt", built[0]), ("sbom.json", built[1])):
        with open(os.path.join(out, made), "rb") as a, open(original, "rb") as b:
            if a.read() != b.read():
                errors.append("%s differs from the build's %s" % (made, original))
    return errors


def stamped(out, built):
    bom = sbom_of(out)
    with open(built[1], encoding="utf-8") as f:
        serial = json.load(f)["serialNumber"]
    errors = [] if bom["metadata"].get("timestamp") == "2023-11-14T22:13:20Z" else [
        "time stamp %r, not 2023-11-14T22:13:20Z" % bom["metadata"].get("timestamp")]
    return errors + ([] if bom["serialNumber"] != serial else ["the time stamp left the serial number as it was"])


def unstamped(out, built):
    return ["a time stamp without SOURCE_DATE_EPOCH"] if "timestamp" in sbom_of(out)["metadata"] else []


def refused(*words):
    return lambda out, built, message: [] if all(w in message for w in words) else [
        "refused without naming %s: %s" % (words, message)]


def ssp_in_gcc(out, built):
    gcc = [c for c in sbom_of(out)["components"] if c["name"].startswith("gcc-mingw-w64")]
    found = gcc and any(o["location"].endswith("/libssp.a") for o in gcc[0]["evidence"]["occurrences"])
    return [] if found else ["libssp.a is not in the evidence of GCC's package"]


def no_xxhash(out, built):
    return ["xxhash listed without its sections in the image"] if "xxhash" in names(out) else []


# (case, change to the map, further writer arguments, check of a success or of a refusal)
CASES = [
    ("as built", None, [], same_as_build, None),
    ("SOURCE_DATE_EPOCH given", None, ["--source-date-epoch=1700000000"], stamped, None),
    ("none given", None, ["--source-date-epoch="], unstamped, None),
    ("GoogleTest linked", add_member("tests/googletest/lib/libgtest.a(gtest-all.cc.obj)"), [], None,
     refused("libgtest.a", "in no installed Debian package")),
    ("an object of no package", add_load("/nonexistent/stray.o"), [], None, refused("/nonexistent/stray.o")),
    ("a file of an undeclared package", add_load("/usr/bin/dpkg-query"), [], None,
     refused("/usr/bin/dpkg-query", "Debian package dpkg")),
    ("libssp pulled in", libssp, [], ssp_in_gcc, None),
    ("xxhash's sections gone", without_sections(r"\$XXH"), [], no_xxhash, None),
]


def main(notices, sbom, work, writer_command):
    with open(writer_command[writer_command.index("--map") + 1], encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    errors = []
    for name, change, extra, check_success, check_refusal in CASES:
        out = os.path.join(work, re.sub(r"\W+", "-", name))
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        command = list(writer_command)
        if change:
            changed = os.path.join(out, "changed.map")
            with open(changed, "w", encoding="utf-8") as f:
                f.write(change(map_text))
            command += ["--map", changed]
        command += extra + ["--notices", os.path.join(out, "notices.txt"), "--sbom", os.path.join(out, "sbom.json")]
        result = subprocess.run(command, capture_output=True, text=True)
        if check_refusal:
            found = ["wrote the files"] if result.returncode == 0 else check_refusal(out, (notices, sbom), result.stderr)
        elif result.returncode:
            found = ["failed: " + result.stderr.strip()]
        else:
            found = check_success(out, (notices, sbom))
        errors += ["%s: %s" % (name, e) for e in found]
    for e in errors:
        print("FAIL:", e)
    print("%d cases: %s" % (len(CASES), "FAILED" if errors else "ok"))
    if not errors:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) < 6 or sys.argv[4] != "--":
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:4], sys.argv[5:]))
