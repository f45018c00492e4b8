"""What GNU ld's link map (-Map) says went into an image: the input files the link pulled
in (objects named on the command line and archive members it took to resolve symbols),
and the names of the input sections it kept in the image."""
import re

_ARCHIVE_MEMBERS = "Archive member included to satisfy reference by file (symbol)"
_MEMORY_MAP = "Linker script and memory map"


def _part(text, heading):
    """The lines of the map's part under a heading, up to the next heading (a line with no
    leading space that is not an archive member)."""
    lines = text.splitlines()
    try:
        start = lines.index(heading) + 1
    except ValueError:
        raise ValueError("not a GNU ld link map: no \"%s\"" % heading) from None
    return lines[start:]


def pulled_inputs(text):
    """Every input file the link took, in the map's order: objects loaded directly (LOAD
    lines that are no archives) and archive members, as "archive(member)"."""
    inputs = []
    for line in text.splitlines():
        loaded = re.fullmatch(r"LOAD (\S+)", line)
        if loaded and not loaded.group(1).endswith(".a"):
            inputs.append(loaded.group(1))
    if _ARCHIVE_MEMBERS in text.splitlines():
        for line in _part(text, _ARCHIVE_MEMBERS):
            if line.startswith("Discarded input sections") or line.startswith("Memory Configuration"):
                break
            if line and not line[0].isspace():
                member = re.match(r"(\S+\([^)]*\))", line)
                if member:
                    inputs.append(member.group(1))
    return list(dict.fromkeys(inputs))


def kept_sections(text):
    """{input file: {names of its input sections kept in the image}}, from the memory map.
    An input section stands on one line (" .text  0xADDR  0xSIZE  file"), or, when its
    name is long, the name on one line and address, size and file on the next."""
    kept = {}
    pending = None
    for line in _part(text, _MEMORY_MAP):
        fields = line.split()
        if line.startswith(" ") and not line.startswith("  ") and len(fields) == 1 and not fields[0].startswith("*"):
            pending = fields[0]
            continue
        if len(fields) == 4 and line.startswith(" ") and not line.startswith("  ") and _is_hex(fields[1:3]):
            name, source = fields[0], fields[3]
        elif len(fields) == 3 and pending and line.startswith("  ") and _is_hex(fields[:2]):
            name, source = pending, fields[2]
        else:
            pending = None
            continue
        pending = None
        kept.setdefault(source, set()).add(name)
    return kept


def _is_hex(fields):
    return all(re.fullmatch(r"0x[0-9a-fA-F]+", f) for f in fields)


def archive_of(input_name):
    """The file an input comes from: the archive of a member, else the object itself."""
    member = re.fullmatch(r"(.*)\(([^()]*)\)", input_name)
    return member.group(1) if member else input_name
