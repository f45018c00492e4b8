#!/usr/bin/python3
"""Runs the build's release-file steps again on the setup's link map and payload, as built
and changed: the same inputs give the same bytes as the build's; a time stamp comes only
from SOURCE_DATE_EPOCH (and changes the serial number); a linked input that no declared
component accounts for (a test library, an object of no package, a file of an undeclared
Debian package) stops it with the input named, and so does a component the setup always
links that the map does not show; header-only code is recognised by the build's record of
the objects that compile it, whatever its sections are called, and not without it; the facts of another link are refused; and
each carried payload file is described under the name the install gives it, or as not
installed.

usage: check_generator.py NOTICES SBOM WORK_DIR -- RECORD ARGS... -- WRITER ARGS...
       (the build's record and writer commands; the writer's names the link's facts)"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from release_steps import arguments, report, same_as_build  # noqa: E402

MEMBERS = "Archive member included to satisfy reference by file (symbol)\n\n"
PROPERTY = "pavix-setup:"


def add_member(member):
    return lambda text: text.replace(MEMBERS, MEMBERS + member + "\n" + " " * 30 + "main.cpp.obj (WinMain)\n", 1)


def add_load(path):
    return lambda text: text.replace("\nOUTPUT(", "\nLOAD %s\nOUTPUT(" % path, 1)


def without_lines(pattern):
    return lambda text: "\n".join(line for line in text.split("\n") if not re.search(pattern, line))


def libssp(text):
    libgcc = re.search(r"^(/\S+/)libgcc\.a\(", text, re.M).group(1)
    return add_member(libgcc + "libssp.a(ssp.o)")(text)


def renamed_xxhash(text):
    """The map of a digest built with another prefix (XXH_NAMESPACE or a vendored copy):
    no section or symbol says XXH any more."""
    return text.replace("XXH", "PAVIX_DIGEST_")


def sbom_of(out):
    with open(os.path.join(out, "sbom.json"), encoding="utf-8") as f:
        return json.load(f)


def library(out, name):
    return next((c for c in sbom_of(out)["components"] if c["type"] == "library" and c["name"].startswith(name)), None)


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


def evidence(name, suffix):
    def check(out, built):
        component = library(out, name)
        found = component and any(o["location"].endswith(suffix) for o in component["evidence"]["occurrences"])
        return [] if found else ["%s is not listed with %s among its evidence" % (name, suffix)]
    return check


# Payloads whose lines meet every rule of the install: list line -> what the bill of
# materials must say it becomes in the target folder (None: not installed).
FATES = {
    "Pavix.exe": "Pavix.exe",
    "pavix.nrw": "pavix.dll",
    "NEROLT.NRW": "Nerolt.dll",      # Windows matches the rename's source without regard to case
    "sub\\pavix.nrw": "sub\\pavix.nrw",  # only the target folder's own modules are renamed
    "file.lst": None,                # deleted after unpacking
    "Pavix.dll": None,               # an earlier installation's file, deleted before the rename
    "oskal.HLP": None,               # the previous generation's
    "sub\\Oskal.hlp": "sub\\Oskal.hlp",
}
# A rename's target is deleted only to make room for its source: without the source in the
# target folder itself it stays.
FATES_WITHOUT_SOURCES = {
    "Pavix.exe": "Pavix.exe",
    "Nerolt.dll": "Nerolt.dll",
    "sub\\Nerolt.nrw": "sub\\Nerolt.nrw",
    "pavix.DLL": "pavix.DLL",
    "Oskal.dll": None,
    "file.lst": None,
}


def fate_payload(fates):
    def make(folder):
        os.makedirs(os.path.join(folder, "sub"))
        list_bytes = ("\r\n".join(fates) + "\r\n9.9\r\n").encode("ascii")
        for number, line in enumerate(fates):
            with open(os.path.join(folder, line.replace("\\", "/")), "wb") as f:
                f.write(list_bytes if line == "file.lst" else b"file %d" % number)
    return make


def described_fates(fates):
    def check(out, built):
        errors = []
        files = {c["name"]: c for c in sbom_of(out)["components"] if c["type"] == "file"}
        if sorted(files) != sorted(fates):
            return ["files %s, the list names %s" % (sorted(files), sorted(fates))]
        for line, expected in fates.items():
            properties = {p["name"][len(PROPERTY):]: p["value"] for p in files[line]["properties"]}
            installed, why = properties.get("installed-as"), properties.get("not-installed")
            if installed != expected or (expected is None) != bool(why):
                errors.append("%s: installed as %r (not installed: %r), the install makes it %r"
                              % (line, installed, why, expected))
            with open(os.path.join(out, "payload", line.replace("\\", "/")), "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if files[line]["hashes"] != [{"alg": "SHA-256", "content": digest}]:
                errors.append("%s: not the SHA-256 of the bytes carried" % line)
        return errors
    return check


# Stands for the build's own link facts among a case's writer arguments.
BUILD_FACTS = "<the build's link facts>"
# A map change that records the link with an empty record of compiled-in components.
UNRECORDED = "<no compiled-in components recorded>"

# (case, change to the map, payload made for the case, further writer arguments, check of a
# success or of a refusal). A changed map is recorded as its link would record it.
CASES = [
    ("as built", None, None, [], same_as_build, None),
    ("SOURCE_DATE_EPOCH given", None, None, ["--source-date-epoch=1700000000"], stamped, None),
    ("none given", None, None, ["--source-date-epoch="], unstamped, None),
    ("GoogleTest linked", add_member("tests/googletest/lib/libgtest.a(gtest-all.cc.obj)"), None, [], None,
     refused("libgtest.a", "in no installed Debian package")),
    ("an object of no package", add_load("/nonexistent/stray.o"), None, [], None, refused("/nonexistent/stray.o")),
    ("a file of an undeclared package", add_load("/usr/bin/dpkg-query"), None, [], None,
     refused("/usr/bin/dpkg-query", "Debian package dpkg")),
    ("libssp pulled in", libssp, None, [], evidence("gcc-mingw-w64", "/libssp.a"), None),
    ("xxhash under another prefix", renamed_xxhash, None, [],
     evidence("xxhash", "libpayload_digest.a(DigestVariant.c.obj)"), None),
    ("xxhash's objects gone", without_lines(r"DigestVariant\.c\.obj"), None, [], None,
     refused("xxhash", "always links it", "compiles_component(xxhash)")),
    # The same objects linked, but the build's record names none of them.
    ("xxhash's objects unrecorded", UNRECORDED, None, [], None, refused("xxhash", "always links it")),
    ("libstdc++ gone", without_lines(r"libstdc\+\+\.a\("), None, [], None, refused("libstdc++", "always links it")),
    ("the facts of another link", without_lines(r"libstdc\+\+\.a\("), None, ["--facts", BUILD_FACTS], None,
     refused("link-facts", "link the setup again")),
    ("payload files and their installed names", None, fate_payload(FATES), [], described_fates(FATES), None),
    ("rename targets without their sources", None, fate_payload(FATES_WITHOUT_SOURCES), [],
     described_fates(FATES_WITHOUT_SOURCES), None),
]


def run_case(case, map_text, built, work, record_command, writer_command):
    name, change, payload, extra, check_success, check_refusal = case
    out = os.path.join(work, re.sub(r"\W+", "-", name))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    command = list(writer_command)
    if change:
        changed = os.path.join(out, "changed.map")
        record_extra = []
        if change == UNRECORDED:
            change = lambda text: text  # noqa: E731
            record_extra = ["--compiled-in", os.path.join(out, "compiled-components.txt")]
            open(record_extra[1], "w").close()
        with open(changed, "w", encoding="utf-8") as f:
            f.write(change(map_text))
        facts = os.path.join(out, "link-facts.json")
        recorded = subprocess.run(record_command + ["--map", changed, "--out", facts] + record_extra,
                                  capture_output=True, text=True)
        if recorded.returncode:
            return ["recording the changed link failed: " + recorded.stderr.strip()]
        command += ["--map", changed, "--facts", facts]
    if payload:
        payload(os.path.join(out, "payload"))
        command += ["--payload-dir", os.path.join(out, "payload")]
    build_facts = writer_command[writer_command.index("--facts") + 1]
    command += [build_facts if a == BUILD_FACTS else a for a in extra]
    command += ["--notices", os.path.join(out, "notices.txt"), "--sbom", os.path.join(out, "sbom.json")]
    result = subprocess.run(command, capture_output=True, text=True)
    if check_refusal:
        return ["wrote the files"] if result.returncode == 0 else check_refusal(out, built, result.stderr)
    if result.returncode:
        return ["failed: " + result.stderr.strip()]
    return check_success(out, built)


def main(notices, sbom, work, record_command, writer_command):
    with open(writer_command[writer_command.index("--map") + 1], encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    errors = []
    for case in CASES:
        errors += ["%s: %s" % (case[0], e) for e in run_case(case, map_text, (notices, sbom), work,
                                                             record_command, writer_command)]
    return report(errors, "%d cases" % len(CASES), work)


if __name__ == "__main__":
    sys.exit(main(*arguments(__doc__)))
