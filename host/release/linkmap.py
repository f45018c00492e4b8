"""What GNU ld's link map (-Map) says went into an image: the input files the link pulled
in (objects named on the command line and archive members it took to resolve symbols)."""
import re

_ARCHIVE_MEMBERS = "Archive member included to satisfy reference by file (symbol)"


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


def archive_of(input_name):
    """The file an input comes from: the archive of a member, else the object itself."""
    member = re.fullmatch(r"(.*)\(([^()]*)\)", input_name)
    return member.group(1) if member else input_name
