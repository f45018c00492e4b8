#!/usr/bin/python3
"""Checks the setup's bill of materials against the build it describes: the setup's name,
its version (the file list's last line), its file version (the version block's) and the
SHA-256 and size of the finished file;
every linked component at the version the setup was linked with (as its link recorded it:
dpkg's for an installed package, the .dsc's of a source package in a dependency folder)
with its supplier and licence, and, where dpkg's database or the .dsc has not changed
since the link, at the version they give now; and the carried files, exactly the list's,
each with the size and SHA-256 of the payload file and of the bytes the setup carries for
it, and the name the install gives it (the list itself is not installed).

With --shipped it needs only the three files a release ships (what a customer holds): the
setup's name, versions, SHA-256 and size as above; the carried files against the list the
setup carries and the bytes it carries for each; and every linked component with its
supplier and licence, named at its version and licence in the notices, which name no other
and title the product's version. What the link took, and at which versions, only the
publisher's build can check (the first form).

usage: check_sbom.py SBOM SETUP.EXE PAYLOAD_DIR LINK_FACTS DEP_FOLDER...
       check_sbom.py --shipped SBOM SETUP.EXE NOTICES"""
import hashlib
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload"))
from file_list import entry_name, split_lines  # noqa: E402

import pefile  # noqa: E402

RT_RCDATA = 10
SIZE = "pavix-setup:size"
FILE_VERSION = "pavix-setup:file-version"
INSTALLED_AS = "pavix-setup:installed-as"
NOT_INSTALLED = "pavix-setup:not-installed"
# The install's own names for the product's files: the list is deleted after unpacking, the
# Norwegian modules are renamed; every other file keeps the name its line gives.
INSTALLS = {"file.lst": None, "pavix.nrw": "pavix.dll", "nerolt.nrw": "Nerolt.dll"}


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def dsc_version(text):
    fields = dict(line.split(": ", 1) for line in text.splitlines() if ": " in line and line[0] != " ")
    return fields["Source"], fields["Version"]


def carried_entries(exe):
    pe = pefile.PE(exe)
    entries = {}
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id == RT_RCDATA:
            for name_entry in type_entry.directory.entries:
                if name_entry.name is not None:
                    data = name_entry.directory.entries[0].data.struct
                    entries[str(name_entry.name)] = pe.get_data(data.OffsetToData, data.Size) if data.Size else b""
    return entries


def setup_name(exe):
    return os.path.splitext(os.path.basename(exe))[0]


def check_main(bom, exe, version, errors):
    main = bom["metadata"]["component"]
    setup = read(exe)
    expected = {"name": setup_name(exe), "version": version,
                "hashes": [{"alg": "SHA-256", "content": sha256(setup)}]}
    for key, value in expected.items():
        if main.get(key) != value:
            errors.append("main component %s: %r, the build's: %r" % (key, main.get(key), value))
    properties = {p["name"]: p["value"] for p in main.get("properties", [])}
    if properties.get(SIZE) != str(len(setup)):
        errors.append("main component size %s, the setup's %d" % (properties.get(SIZE), len(setup)))
    # The version Windows shows in the file's properties, from the version block itself.
    pe = pefile.PE(exe)
    strings = {k.decode(): v.decode() for info in getattr(pe, "FileInfo", [[]])[0]
               for table in getattr(info, "StringTable", []) for k, v in table.entries.items()}
    if properties.get(FILE_VERSION) != strings.get("FileVersion"):
        errors.append("main component file version %r, the version block's %r"
                      % (properties.get(FILE_VERSION), strings.get("FileVersion")))


def check_libraries(libraries, facts_path, dep_folders, errors, notes):
    with open(facts_path, encoding="utf-8") as f:
        facts = json.load(f)
    linked_at = os.path.getmtime(facts_path)
    # What the link recorded, and what is there now where it has not changed since.
    recorded = {name: fields["Version"] for name, fields in facts["packages"].items()}
    now = {}
    status = os.path.join(os.environ.get("DPKG_ADMINDIR", "/var/lib/dpkg"), "status")
    if os.path.getmtime(status) <= linked_at:
        for name in recorded:
            result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True, text=True)
            now[name] = result.stdout if result.returncode == 0 else None
    else:
        notes.append("dpkg's database changed after the link: package versions checked against the link's record")
    for folder in dep_folders:
        # The link recorded absolute paths; a folder may be given relative to here.
        dsc = os.path.abspath(os.path.join(folder, "source", "source.dsc"))
        if dsc not in facts["texts"]:
            errors.append("the link recorded no %s" % dsc)
            continue
        name, version = dsc_version(facts["texts"][dsc])
        recorded[name] = version
        if os.path.getmtime(dsc) <= linked_at:
            with open(dsc, encoding="utf-8") as f:
                now[name] = dsc_version(f.read())[1]
        else:
            notes.append("%s changed after the link: checked against the link's record" % dsc)
    for component in libraries:
        name, version = component["name"], component["version"]
        for used, where in ((recorded.get(name), "the link recorded"), (now.get(name, version), "installed now is")):
            if used != version:
                errors.append("%s: version %s, %s %s" % (name, version, where, used))
        if not component.get("supplier", {}).get("name") or not component.get("licenses"):
            errors.append("%s: no supplier or no licence" % name)


def check_libraries_shipped(libraries, notices_path, setup_name, version, errors):
    with open(notices_path, encoding="utf-8", newline="") as f:
        notices = f.read().replace("\r\n", "\n")
    title = "Third-party notices of %s %s" % (setup_name, version)
    if not notices.startswith(title + "\n"):
        errors.append("the notices do not open with %r" % title)
    named = re.findall(r"^  \d+\. (\S+) (\S+) \((.*)\)$", notices, re.M)
    expected = [(c["name"], c["version"], " AND ".join(licence.get("expression", "") for licence in c.get("licenses", [])))
                for c in libraries]
    if sorted(named) != sorted(expected):
        errors.append("the notices name the components %s, the bill of materials %s" % (sorted(named), sorted(expected)))
    for component in libraries:
        if not re.search(r"^\d+\. %s %s$" % (re.escape(component["name"]), re.escape(component["version"])), notices,
                         re.M):
            errors.append("%s: the notices carry no section of its own" % component["name"])
        if not component.get("supplier", {}).get("name") or not component.get("licenses"):
            errors.append("%s: no supplier or no licence" % component["name"])


def check_files(files, list_bytes, payload_file, exe, errors):
    """Checks the bill's files against the list and against `payload_file(line)`, the bytes
    that should be carried for a line, and those against the setup's own."""
    lines = [line.decode("ascii") for line in split_lines(list_bytes)[:-1]]
    listed = {f["name"]: f for f in files}
    if sorted(listed) != sorted(lines) or len(files) != len(lines):
        errors.append("carried files %s, the list names %s" % (sorted(listed), sorted(lines)))
    carried = carried_entries(exe)
    for line in lines:
        entry = entry_name(line.encode())
        data = list_bytes if entry == "FILE_LST" else payload_file(line)
        if data is None:
            errors.append("%s: the setup carries no entry %s" % (line, entry))
            continue
        component = listed.get(line)
        if not component:
            continue
        hashes = component.get("hashes")
        size = {p["name"]: p["value"] for p in component.get("properties", [])}.get(SIZE)
        if hashes != [{"alg": "SHA-256", "content": sha256(data)}] or size != str(len(data)):
            errors.append("%s: SHA-256 %s and size %s, the payload file's %s and %d"
                          % (line, hashes, size, sha256(data), len(data)))
        if entry not in carried or sha256(carried[entry]) != sha256(data):
            errors.append("%s: the setup carries other bytes for it (entry %s)" % (line, entry))
        properties = {p["name"]: p["value"] for p in component.get("properties", [])}
        expected = INSTALLS.get(line.lower(), line)
        if properties.get(INSTALLED_AS) != expected or bool(properties.get(NOT_INSTALLED)) != (expected is None):
            errors.append("%s: installed as %r (not installed: %r), the install makes it %r"
                          % (line, properties.get(INSTALLED_AS), properties.get(NOT_INSTALLED), expected))


def main(sbom_path, exe, payload_dir, facts_path, *dep_folders):
    list_bytes = read(os.path.join(payload_dir, "file.lst"))
    return run(sbom_path, exe, list_bytes,
               lambda line: read(os.path.join(payload_dir, line.replace("\\", "/"))),
               lambda libraries, version, errors, notes: check_libraries(libraries, facts_path, dep_folders,
                                                                         errors, notes))


def main_shipped(sbom_path, exe, notices_path):
    # The carried list and bytes stand in for the payload folder: the bill must describe
    # what this setup carries.
    carried = carried_entries(exe)
    if "FILE_LST" not in carried:
        print("FAIL: %s carries no file list" % exe)
        return 1
    return run(sbom_path, exe, carried["FILE_LST"], lambda line: carried.get(entry_name(line.encode())),
               lambda libraries, version, errors, notes: check_libraries_shipped(libraries, notices_path,
                                                                                 setup_name(exe), version, errors))


def run(sbom_path, exe, list_bytes, payload_file, check_components):
    with open(sbom_path, encoding="utf-8") as f:
        bom = json.load(f)
    errors, notes = [], []
    version = split_lines(list_bytes)[-1].decode("ascii")
    check_main(bom, exe, version, errors)
    libraries = [c for c in bom["components"] if c["type"] == "library"]
    check_components(libraries, version, errors, notes)
    check_files([c for c in bom["components"] if c["type"] == "file"], list_bytes, payload_file, exe, errors)
    for note in notes:
        print("note:", note)
    for e in errors:
        print("FAIL:", e)
    print("%s: %d linked components, %d files: %s" % (sbom_path, len(libraries), len(bom["components"]) - len(libraries),
                                                      "FAILED" if errors else "ok"))
    return 1 if errors else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--shipped"]:
        if len(sys.argv) != 5:
            sys.exit(__doc__)
        sys.exit(main_shipped(*sys.argv[2:]))
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
