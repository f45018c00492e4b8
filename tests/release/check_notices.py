#!/usr/bin/python3
"""Checks the third-party notices and the bill of materials against what the setup's link
put into the image, as the link map's memory map shows it: every input file with bytes in
the image is the setup's own code or belongs to a component that both list (the Debian
package dpkg names as its owner, or the source package of a dependency folder), with the
file among its evidence; an object of ours whose compilation read a header-only
component's files (xxhash.h, as ninja's record of each object's headers shows) has that
component listed with the object among its evidence, whatever its code is called; no
component is listed that the image does not hold; and the notices carry each component's
copyright and licence files word for word.

usage: check_notices.py MAP BUILD_DIR NINJA NOTICES SBOM NAME=DEP_FOLDER..."""
import functools
import json
import os
import re
import subprocess
import sys

# The declarations of the build's writer: the folders of our own code, and which
# components are header-only (compiled into our objects).
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "release"))
from components import DECLARED, OWN_FOLDERS  # noqa: E402

HEADER_ONLY = {d.dep for d in DECLARED if d.compiled_in}
# What GNU ld makes itself (the base relocations), not taken from any file.
LINKER_MADE = {"dll stuff"}


def image_inputs(map_text):
    """{input file: [names of its sections with bytes in the image]} from the memory map."""
    lines = map_text.split("\nLinker script and memory map\n", 1)[1].splitlines()
    inputs, pending = {}, None
    for line in lines:
        one = re.fullmatch(r" (\S+)\s+0x[0-9a-f]+\s+0x([0-9a-f]+) (.+)", line)
        two = re.fullmatch(r"\s{2,}0x[0-9a-f]+\s+0x([0-9a-f]+) (.+)", line) if pending else None
        if one and not one.group(1).startswith("*"):
            name, size, source = one.groups()
        elif two:
            name, (size, source) = pending, two.groups()
        else:
            pending = re.fullmatch(r" (\.\S+)", line) and line.strip()
            continue
        pending = None
        if int(size, 16):
            inputs.setdefault(source.strip(), []).append(name)
    return inputs


def headers_read(ninja, build_dir, folders):
    """{object (as the build names it): names of the folders whose files its compilation
    read}, from ninja's record of the headers of each object."""
    listed = subprocess.run([ninja, "-C", build_dir, "-t", "deps"], capture_output=True, text=True, check=True)
    read, current = {}, None
    for line in listed.stdout.splitlines():
        head = re.match(r"(\S.*): #deps ", line)
        if head:
            current = head.group(1)
        elif line.startswith(" ") and current and line.strip():
            path = os.path.normpath(os.path.join(build_dir, line.strip()))
            for name, folder in folders.items():
                if not os.path.relpath(path, folder).startswith(".."):
                    read.setdefault(current, set()).add(name)
    return read


def compiled_with(source, read):
    """The header-only components compiled into an input of ours: an object, or an archive
    member, which is any object of that name below the archive's folder."""
    member = re.fullmatch(r"(.*)\(([^()]*)\)", source)
    if not member:
        return read.get(source, set())
    folder, name = os.path.dirname(member.group(1)), member.group(2)
    return set().union(*(names for obj, names in read.items()
                         if os.path.basename(obj) == name and obj.startswith(folder + "/")))


@functools.lru_cache(maxsize=None)
def owner(path):
    result = subprocess.run(["dpkg-query", "-S", os.path.normpath(path)], capture_output=True, text=True)
    return result.stdout.partition(":")[0] if result.returncode == 0 else None


def main(map_path, build_dir, ninja, notices_path, sbom_path, *deps):
    with open(map_path, encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    with open(notices_path, encoding="utf-8", newline="") as f:
        notices = f.read()
    with open(sbom_path, encoding="utf-8") as f:
        libraries = {c["name"]: c for c in json.load(f)["components"] if c["type"] == "library"}
    dep_folders = dict(d.split("=", 1) for d in deps)
    read = headers_read(ninja, build_dir, {name: dep_folders[name] for name in HEADER_ONLY})
    errors = []
    needed = {}  # component name -> files of it in the image
    for source in image_inputs(map_text):
        if source in LINKER_MADE:
            continue
        archive = re.sub(r"\([^()]*\)$", "", source)
        path = os.path.normpath(os.path.join(build_dir, archive))
        relative = os.path.relpath(path, build_dir)
        if relative.split(os.sep)[0] in OWN_FOLDERS:
            for name in compiled_with(source, read):
                needed.setdefault(name, set()).add(source)
            continue
        dep = next((n for n, folder in dep_folders.items() if not os.path.relpath(path, folder).startswith("..")), None)
        package = dep or owner(path)
        if not package:
            errors.append("%s is in the image, but is neither our own code nor of a known package" % source)
            continue
        needed.setdefault(package, set()).add(
            os.path.join(os.path.basename(dep_folders[dep]), os.path.relpath(path, dep_folders[dep])) if dep else path)

    for name, files in sorted(needed.items()):
        component = libraries.get(name)
        if not component:
            errors.append("%s is linked (%s) but missing from the bill of materials" % (name, sorted(files)[0]))
            continue
        if not re.search(r"^\d+\. %s %s\r$" % (re.escape(name), re.escape(component["version"])), notices, re.M):
            errors.append("%s %s is linked but has no notice" % (name, component["version"]))
        locations = {o["location"] for o in component.get("evidence", {}).get("occurrences", [])}
        locations |= {re.sub(r"\([^()]*\)$", "", loc) for loc in locations}
        missing = sorted(f for f in files if f not in locations)
        if missing:
            errors.append("%s: linked files %s are not among its evidence" % (name, missing))
    for name in sorted(set(libraries) - set(needed)):
        errors.append("%s is listed, but the image holds nothing of it" % name)
    for name in needed:
        for text in notice_texts(name, libraries.get(name), dep_folders):
            if text.replace("\n", "\r\n") not in notices:
                errors.append("%s: the notices lack the text of one of its files word for word" % name)

    for e in errors:
        print("FAIL:", e)
    print("%s: %d components linked, %s" % (notices_path, len(needed), "FAILED" if errors else "each with its notice"))
    return 1 if errors else 0


def notice_texts(name, component, dep_folders):
    """The copyright and licence files of a component, as the build found them."""
    if component is None:
        return []
    if name in dep_folders:
        folder = os.path.join(dep_folders[name], "source")
        paths = [os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f != "source.dsc"]
    else:
        paths = [os.path.join("/usr/share/doc", name, "copyright")]
    texts = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            texts.append(f.read().rstrip("\n"))
    return texts


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
