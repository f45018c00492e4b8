#!/usr/bin/python3
"""Builds the setup a second time from a copy of the source tree in another folder (the
files git knows plus uncommitted ones, as a second clone would have them) and compares it
with the first build byte for byte. The second build is signed through the build's
signing option with the throwaway test keys: its signature must verify, and with the
signature removed (osslsigncode remove-signature, as anyone comparing a signed release
with their own build would do) the file must be the first build's, byte for byte. The
first build's own signature, if it has one, is removed the same way. The third-party
notices written beside each setup must be the same bytes, and so must the bills of
materials but for the setup's own hash and size (the second one is signed), which must be
those of the file beside each.

usage: build_again.py --source DIR --work DIR --setup SETUP.EXE --keys DIR
                      --osslsigncode PATH --source-date-epoch VALUE (empty: unset)
                      -- CMAKE-ARGS...   (the first build's configuration)"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

import pefile

SECURITY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]


def copy_tree(source, target):
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True)
    if listed.returncode:
        sys.exit("the second build copies the files git knows; %s is no git work tree:\n%s"
                 % (source, listed.stderr.decode(errors="replace")))
    listed = listed.stdout
    for name in filter(None, listed.decode().split("\0")):
        path = os.path.join(source, name)
        if not os.path.lexists(path):
            continue  # deleted in the working tree, not yet committed
        os.makedirs(os.path.dirname(os.path.join(target, name)), exist_ok=True)
        shutil.copy2(path, os.path.join(target, name), follow_symlinks=False)


def unsigned_bytes(exe, osslsigncode, out):
    entry = pefile.PE(exe, fast_load=True).OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY]
    if entry.Size:
        if os.path.exists(out):
            os.remove(out)
        subprocess.run([osslsigncode, "remove-signature", "-in", exe, "-out", out], check=True,
                       capture_output=True)
        exe = out
    with open(exe, "rb") as f:
        return f.read()


def where(data, offset):
    """The header field or section that holds a file offset, for the failure message."""
    pe = pefile.PE(data=data, fast_load=True)
    headers = [pe.DOS_HEADER, pe.FILE_HEADER, pe.OPTIONAL_HEADER, *pe.OPTIONAL_HEADER.DATA_DIRECTORY, *pe.sections]
    for header in headers:
        fields = [(header.get_field_absolute_offset(keys[0]), keys[0]) for keys in header.__keys__]
        ends = [start for start, _ in fields[1:]] + [header.get_file_offset() + header.sizeof()]
        for (start, name), end in zip(fields, ends):
            if start <= offset < end:
                return "%s.%s" % (header.name, name)
    for section in pe.sections:
        if section.PointerToRawData <= offset < section.PointerToRawData + section.SizeOfRawData:
            return "section %s +0x%x" % (section.Name.rstrip(b"\0").decode(), offset - section.PointerToRawData)
    return "outside the headers and sections"


def release_files(setup):
    """The notices' bytes and the bill of materials beside a setup, the latter without what
    the setup's signature changes (its hash and size, and so the serial number), after
    checking those against the file."""
    folder, name = os.path.split(setup)
    with open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), "rb") as f:
        notices = f.read()
    with open(os.path.join(folder, os.path.splitext(name)[0] + ".cdx.json"), encoding="utf-8") as f:
        bom = json.load(f)
    setup_component = bom["metadata"]["component"]
    with open(setup, "rb") as f:
        data = f.read()
    errors = []
    if setup_component.pop("hashes") != [{"alg": "SHA-256", "content": hashlib.sha256(data).hexdigest()}]:
        errors.append("the bill of materials beside %s gives another SHA-256 than the file's" % setup)
    setup_component["properties"] = [p for p in setup_component["properties"] if not p["name"].endswith(":size")]
    del bom["serialNumber"]
    return notices, bom, errors


def compare_release_files(first, second):
    first_notices, first_bom, errors = release_files(first)
    second_notices, second_bom, second_errors = release_files(second)
    errors += second_errors
    if first_notices != second_notices:
        errors.append("the builds' third-party notices differ")
    if first_bom != second_bom:
        errors.append("the builds' bills of materials differ (other than in the setup's own hash and size)")
    return errors


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    for option in ("--source", "--work", "--setup", "--keys", "--osslsigncode", "--source-date-epoch"):
        parser.add_argument(option, required=True)
    parser.add_argument("cmake_args", nargs="*")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    source = os.path.join(args.work, "src")
    build = os.path.join(args.work, "build")
    copy_tree(args.source, source)
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if args.source_date_epoch:
        env["SOURCE_DATE_EPOCH"] = args.source_date_epoch
    # A toolchain file of the first tree is taken from the copy, as a second clone would.
    cmake_args = [a.replace(args.source + "/", source + "/", 1) if a.startswith("-DCMAKE_TOOLCHAIN_FILE=")
                  else a for a in args.cmake_args]
    subprocess.run(["cmake", "-S", source, "-B", build, *cmake_args,
                    "-DSIGN_PKCS12=" + os.path.join(args.keys, "signer.p12"),
                    "-DSIGN_PASSWORD_FILE=" + os.path.join(args.keys, "password.txt")],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "SetupPavix", "SetupPavix_release_files"], env=env,
                   check=True, stdout=subprocess.DEVNULL)
    second = os.path.join(build, "setup", os.path.basename(args.setup))

    errors = []
    verify = subprocess.run([args.osslsigncode, "verify", "-CAfile", os.path.join(args.keys, "ca.pem"),
                             "-in", second], capture_output=True, text=True)
    if verify.returncode:
        errors.append("the second build is not signed by the signing option:\n" + verify.stdout + verify.stderr)
    first_bytes = unsigned_bytes(args.setup, args.osslsigncode, os.path.join(args.work, "first-unsigned.exe"))
    second_bytes = unsigned_bytes(second, args.osslsigncode, os.path.join(args.work, "second-unsigned.exe"))
    if first_bytes != second_bytes:
        offset = next((i for i, (a, b) in enumerate(zip(first_bytes, second_bytes)) if a != b),
                      min(len(first_bytes), len(second_bytes)))
        errors.append("the builds differ: first at offset 0x%x (%s), %d and %d bytes"
                      % (offset, where(first_bytes, offset), len(first_bytes), len(second_bytes)))
    pe = pefile.PE(data=first_bytes, fast_load=True)
    stamp = int(args.source_date_epoch or 0)
    if pe.FILE_HEADER.TimeDateStamp != stamp:
        errors.append("link time stamp 0x%x, not 0x%x" % (pe.FILE_HEADER.TimeDateStamp, stamp))
    if pe.OPTIONAL_HEADER.CheckSum == 0 or pe.OPTIONAL_HEADER.CheckSum != pe.generate_checksum():
        errors.append("unsigned PE checksum 0x%x, computed 0x%x" % (pe.OPTIONAL_HEADER.CheckSum, pe.generate_checksum()))

    errors.extend(compare_release_files(args.setup, second))

    for e in errors:
        print("FAIL:", e)
    print("%s and %s: %s" % (args.setup, second, "FAILED" if errors else
                             "the same %d bytes without the second build's signature" % len(first_bytes)))
    if not errors:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
