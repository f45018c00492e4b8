"""The members of a Unix archive (ar, as GNU ar writes the static libraries of the build):
their names and bytes, so that a linked member can be matched with the object it was made
from by content rather than by name."""


def members(path):
    """[(name, bytes)] in the archive's order; names may repeat."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"!<arch>\n"):
        raise ValueError("%s: not an archive" % path)
    found = []
    long_names = b""
    pos = 8
    while pos + 60 <= len(data):
        header = data[pos:pos + 60]
        name = header[:16].decode("ascii").rstrip()
        size = int(header[48:58].decode("ascii"))
        body = data[pos + 60:pos + 60 + size]
        # Members start on even offsets.
        pos += 60 + size + (size & 1)
        if name == "//":
            long_names = body
        elif name in ("/", "/SYM64/"):
            continue  # the symbol index
        elif name.startswith("/") and name[1:].isdigit():
            start = int(name[1:])
            found.append((long_names[start:long_names.index(b"/\n", start)].decode("utf-8"), body))
        else:
            found.append((name.rstrip("/"), body))
    return found
