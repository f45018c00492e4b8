"""Payloads of the comparison: the build's sample payload and a large one of pseudo-random
bytes, generated on demand and kept between runs."""
import json
import random
from pathlib import Path

VERSION = "1.05.001"
CHUNK = 16 << 20


def large_list(total_mb):
    """The large payload's list lines and sizes: the product's names (the language modules
    among them, so that the setup ends in success) and enough data files to reach total_mb."""
    names = ["Pavix.exe", "Pavix.cnt", "PAVIX.HLP", "pavix.nrw", "Nerolt.nrw", "file.lst"]
    data_files = 17
    names += [f"Zeltra-{i:02d}.def" for i in range(1, data_files + 1)]
    per_file = (total_mb << 20) // (len(names) - 1)
    # Odd sizes, so that no file ends on a page or sector boundary.
    return [(name, 0 if name == "file.lst" else per_file + 4099 * i) for i, name in enumerate(names)]


def _write_random(path, size, seed):
    rng = random.Random(seed)
    with open(path, "wb") as out:
        left = size
        while left:
            n = min(left, CHUNK)
            out.write(rng.randbytes(n))
            left -= n


def ensure_large(folder: Path, total_mb: int) -> Path:
    """Writes the large payload into `folder` unless the same one is already there."""
    entries = large_list(total_mb)
    stamp = folder / ".stamp"
    wanted = json.dumps({"entries": entries, "version": VERSION})
    if stamp.exists() and stamp.read_text() == wanted and all(
            (folder / n).exists() for n, _ in entries):
        return folder
    folder.mkdir(parents=True, exist_ok=True)
    print(f"compare: generating the large payload ({total_mb} MB) in {folder}", flush=True)
    for name, size in entries:
        if size:
            _write_random(folder / name, size, name)
    lines = [name for name, _ in entries] + [VERSION]
    (folder / "file.lst").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
    stamp.write_text(wanted)
    return folder


def listed_files(folder: Path):
    """The list's file lines (all but the last, the version) as the setup reads them."""
    text = (folder / "file.lst").read_bytes().decode("latin-1")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    while lines and lines[-1] == "":
        lines.pop()
    return lines[:-1]


def payload_bytes(folder: Path) -> int:
    """What the payload itself weighs: every listed file, the list among them."""
    return sum((folder / name.replace("\\", "/")).stat().st_size for name in listed_files(folder))
