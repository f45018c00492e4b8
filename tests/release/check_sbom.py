#!/usr/bin/python3
"""Checks the setup's bill of materials against the build it describes: the setup's name,
its version (the file list's last line) and the SHA-256 and size of the finished file;
every linked component at the version the build used (dpkg's for an installed package,
the .dsc's of a source package in a dependency folder) with its supplier and licence; and
the installed files, exactly the list's, each with the size and SHA-256 of the payload
file and of the bytes the setup carries for it.

usage: check_sbom.py SBOM SETUP.EXE PAYLOAD_DIR DEP_FOLDER..."""
import hashlib
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "setup_exe"))
from check_setup_exe import entry_name, split_lines  # noqa: E402

import pefile  # noqa: E402

RT_RCDATA = 10
SIZE = "pavix-setup:size"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def dsc_version(folder):
    with open(os.path.join(folder, "source", "source.dsc"), encoding="utf-8") as f:
        fields = dict(line.split(": ", 1) for line in f.read().splitlines() if ": " in line and line[0] != " ")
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


def check_main(bom, exe, version, errors):
    main = bom["metadata"]["component"]
    setup = read(exe)
    expected = {"name": os.path.splitext(os.path.basename(exe))[0], "version": version,
                "hashes": [{"alg": "SHA-256", "content": sha256(setup)}]}
    for key, value in expected.items():
        if main.get(key) != value:
            errors.append("main component %s: %r, the build's: %r" % (key, main.get(key), value))
    size = {p["name"]: p["value"] for p in main.get("properties", [])}.get(SIZE)
    if size != str(len(setup)):
        errors.append("main component size %s, the setup's %d" % (size, len(setup)))


def check_libraries(libraries, dep_folders, errors):
    sources = dict(dsc_version(folder) for folder in dep_folders)
    for component in libraries:
        name, version = component["name"], component["version"]
        arch = component["purl"].rpartition("arch=")[2]
        if arch == "source":
            used = sources.get(name)
            where = "the source package the build used"
        else:
            result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True, text=True)
            used = result.stdout if result.returncode == 0 else None
            where = "dpkg's"
        if used != version:
            errors.append("%s: version %s, %s is %s" % (name, version, where, used))
        if not component.get("supplier", {}).get("name") or not component.get("licenses"):
            errors.append("%s: no supplier or no licence" % name)


def check_files(files, payload_dir, exe, errors):
    list_bytes = read(os.path.join(payload_dir, "file.lst"))
    lines = [line.decode("ascii") for line in split_lines(list_bytes)[:-1]]
    listed = {f["name"]: f for f in files}
    if sorted(listed) != sorted(lines) or len(files) != len(lines):
        errors.append("installed files %s, the list names %s" % (sorted(listed), sorted(lines)))
    carried = carried_entries(exe)
    for line in lines:
        entry = entry_name(line.encode())
        data = list_bytes if entry == "FILE_LST" else read(os.path.join(payload_dir, line.replace("\\", "/")))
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


def main(sbom_path, exe, payload_dir, *dep_folders):
    with open(sbom_path, encoding="utf-8") as f:
        bom = json.load(f)
    errors = []
    version = split_lines(read(os.path.join(payload_dir, "file.lst")))[-1].decode("ascii")
    check_main(bom, exe, version, errors)
    libraries = [c for c in bom["components"] if c["type"] == "library"]
    check_libraries(libraries, dep_folders, errors)
    check_files([c for c in bom["components"] if c["type"] == "file"], payload_dir, exe, errors)
    for e in errors:
        print("FAIL:", e)
    print("%s: %d linked components, %d files: %s" % (sbom_path, len(libraries), len(bom["components"]) - len(libraries),
                                                      "FAILED" if errors else "ok"))
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
