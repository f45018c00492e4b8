"""What each part of SetupPavix.exe costs: code and data by where they come from (the
linker's map), resources split into payload and artwork (the executable's resource
directory), and what is left: headers, alignment padding, relocations."""
import functools
import re
import sys
from collections import defaultdict
from pathlib import Path

# Sections that take no bytes in the file, or that strip removes.
_NOT_IN_FILE = re.compile(r"^\.(bss|debug|zdebug|stab|rsrc|endjunk|edata|eh_frame)")
_CONTRIBUTION = re.compile(r"^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
_NAMED_CONTRIBUTION = re.compile(r"^ (\S+)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")

PARTS = [
    "C++ runtime (libstdc++)",
    "C runtime and GCC support (mingw-w64 CRT, libgcc)",
    "libjpeg",
    "payload digest (xxhash's XXH3 for SSE2, AVX2 and AVX-512, and the choice among them)",
    "our code: base",
    "our code: tools",
    "our code: ui",
    "our code: forms",
    "our code: setup",
    "import tables",
    "artwork and other resources (pictures, icons, glyphs, manifest, version)",
    "resource directory",
    "headers, section padding (4 KB file alignment), relocations",
]


# Our folders and the libraries they build.
_OURS = (("base", "base"), ("tools", "MyTools"), ("ui", "ui"), ("forms", "forms"), ("setup", "setup"))


def _part(section, source):
    if section.startswith(".idata"):
        return "import tables"
    if "libstdc++" in source or "libsupc++" in source:
        return PARTS[0]
    if "libjpeg" in source:
        return "libjpeg"
    if "libpayload_digest.a(" in source:
        return PARTS[3]
    for folder, library in _OURS:
        if re.search(rf"(^|/){folder}/CMakeFiles/.*\.obj$", source) or f"lib{library}.a(" in source:
            return f"our code: {folder}"
    if re.search(r"/lib(kernel32|user32|gdi32|advapi32|ole32|oleaut32|shell32|comctl32|comdlg32|uuid|psapi|uxtheme|msimg32)\.a", source):
        return "import tables"
    return PARTS[1]


def _our_file(source):
    """The source file of ours behind an input object, like "ui/Window/Form.cpp", or None."""
    for folder, library in _OURS:
        m = (re.search(rf"(?:^|/){folder}/CMakeFiles/[^/]+/(.+?)\.obj$", source)
             or re.search(rf"lib{library}\.a\((.+?)\.obj\)", source))
        if m:
            return _in_tree(folder, m.group(1).split('/')[-1])
    return None


_ROOT = Path(__file__).resolve().parents[2]


@functools.lru_cache(maxsize=None)
def _in_tree(folder, name):
    """"ui/Window/Form.cpp" for ("ui", "Form.cpp"): an archive names its members without the
    room they come from, so the file is looked for in the layer's folder."""
    found = sorted((_ROOT / folder).rglob(name))
    return found[0].relative_to(_ROOT).as_posix() if len(found) == 1 else f"{folder}/{name}"


def map_contributions(map_path: Path, by_file=None):
    """Bytes per part from the input sections that end up in the file; with `by_file` (a
    dict), also the bytes of each of our source files."""
    sizes = defaultdict(int)

    def count(section, source, size):
        sizes[_part(section, source)] += size
        if by_file is not None and not section.startswith(".idata") and (name := _our_file(source)):
            by_file[name] = by_file.get(name, 0) + size

    in_map = False
    output_section = None
    pending = None  # an input section whose address and size follow on the next line
    for line in map_path.read_text(errors="replace").splitlines():
        if line.startswith("Linker script and memory map"):
            in_map = True
            continue
        if not in_map:
            continue
        if line and not line[0].isspace():
            output_section = line.split()[0]
            pending = None
            continue
        if output_section is None or _NOT_IN_FILE.match(output_section):
            continue
        if pending is not None:
            m = _CONTRIBUTION.match(line)
            if m:
                count(pending, m.group(2), int(m.group(1), 16))
            pending = None
            continue
        m = _NAMED_CONTRIBUTION.match(line)
        if m and m.group(1) != "*fill*":
            count(m.group(1), m.group(3), int(m.group(2), 16))
        elif re.match(r"^ \.\S+$", line):
            pending = line.strip()
    return sizes


def resource_split(exe: Path, payload_entries):
    """(payload bytes, artwork bytes, directory bytes) of the .rsrc section."""
    import pefile  # Debian's python3-pefile

    pe = pefile.PE(str(exe), fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    wanted = {e.upper() for e in payload_entries}
    payload = artwork = 0
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for rname in rtype.directory.entries:
            name = str(rname.name).upper() if rname.name is not None else None
            for lang in rname.directory.entries:
                size = lang.data.struct.Size
                if rtype.id == 10 and name in wanted:
                    payload += size
                else:
                    artwork += size
    rsrc = next(s for s in pe.sections if s.Name.rstrip(b"\0") == b".rsrc")
    used = min(rsrc.Misc_VirtualSize, rsrc.SizeOfRawData)
    return payload, artwork, used - payload - artwork


def breakdown(exe: Path, map_path: Path, payload_entries):
    """[(part, bytes)] adding up to the executable's size minus its payload, and the payload."""
    sizes = map_contributions(map_path)
    payload, artwork, directory = resource_split(exe, payload_entries)
    sizes[PARTS[-3]] = artwork
    sizes[PARTS[-2]] = directory
    overhead = exe.stat().st_size - payload
    sizes[PARTS[-1]] = overhead - sum(v for k, v in sizes.items() if k != PARTS[-1])
    return [(p, sizes.get(p, 0)) for p in PARTS], overhead


def our_files(map_path: Path):
    """[(source file, bytes)] of our code in the file (code, data, unwind entries), largest first."""
    by_file = {}
    map_contributions(map_path, by_file)
    return sorted(by_file.items(), key=lambda item: -item[1])


def files_markdown(files, count=25):
    """The largest of our source files by what they add to the executable."""
    out = ["| our source file | bytes |", "|---|---:|"]
    out += [f"| `{name}` | {size:,} |" for name, size in files[:count]]
    rest = files[count:]
    if rest:
        out.append(f"| {len(rest)} more files | {sum(size for _, size in rest):,} |")
    return "\n".join(out)


def markdown(rows, overhead):
    out = ["| part | bytes | KB | share |", "|---|---:|---:|---:|"]
    for part, size in rows:
        out.append(f"| {part} | {size:,} | {size / 1024:.1f} | {100 * size / overhead:.1f} % |")
    out.append(f"| **overhead (size minus payload)** | **{overhead:,}** | **{overhead / 1024:.1f}** | 100 % |")
    return "\n".join(out)


if __name__ == "__main__":
    # size_breakdown.py <SetupPavix.exe> <SetupPavix.map> <payload folder>
    sys.path.insert(0, str(Path(__file__).parent))
    import payloads

    exe, map_path, folder = map(Path, sys.argv[1:4])
    entries = payloads.entry_names(payloads.listed_files(folder))
    print(markdown(*breakdown(exe, map_path, entries)))
    print()
    print(files_markdown(our_files(map_path)))
