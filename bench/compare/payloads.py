"""Payloads of the comparison: the build's sample payload, a large one of pseudo-random
bytes and one of many small files, generated on demand and kept between runs."""
import json
import random
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "payload"))
import file_list  # noqa: E402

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
    file_list.write_list(folder / file_list.LIST_NAME, [name for name, _ in entries], VERSION)
    stamp.write_text(wanted)
    return folder


# The many-files payload: the product's own files, small, and pages of 2-6 KB spread over
# a few subfolders of help\, as a product's help, panel definitions and translations are.
# Spread, because Wine's file lookups grow with the folder (20,000 files in one folder
# slowed every contender by half).
MANY_PRODUCT = ["Pavix.exe", "Pavix.cnt", "PAVIX.HLP", "pavix.nrw", "Nerolt.nrw", "file.lst"]
MANY_FOLDERS = 10


def many_list(pages):
    """The many-files payload's list lines and sizes."""
    rng = random.Random("many-files")
    entries = [(name, 0 if name == "file.lst" else 65536 + 4099 * i) for i, name in enumerate(MANY_PRODUCT)]
    per_folder = -(-pages // MANY_FOLDERS)
    for i in range(pages):
        entries.append((f"help\\topic{i // per_folder + 1:02d}\\page{i % per_folder + 1:04d}.htm",
                        rng.randint(2048, 6144)))
    return entries


def ensure_many(folder: Path, pages: int) -> Path:
    """Writes the many-files payload into `folder` unless the same one is already there."""
    entries = many_list(pages)
    stamp = folder / ".stamp"
    wanted = json.dumps({"entries": entries, "version": VERSION})
    if stamp.exists() and stamp.read_text() == wanted:
        return folder
    print(f"compare: generating the many-files payload ({len(entries) - 1} files) in {folder}", flush=True)
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for name, size in entries:
        if size:
            path = folder / name.replace("\\", "/")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(random.Random(name).randbytes(size))
    file_list.write_list(folder / file_list.LIST_NAME, [name for name, _ in entries], VERSION)
    stamp.write_text(wanted)
    return folder


def listed_files(folder: Path):
    """The list's file lines (all but the last, the version) as the setup reads them."""
    return file_list.list_lines(folder / file_list.LIST_NAME)[:-1]


def entry_names(files):
    """The resource entries that carry the list lines `files`."""
    return [file_list.entry_name(name.encode("ascii")) for name in files]


def installed_count(files):
    """How many of the list lines `files` name a file the install leaves: all but the list."""
    return sum(1 for name in files if name.lower() != file_list.LIST_NAME)


def payload_bytes(folder: Path) -> int:
    """What the payload itself weighs: every listed file, the list among them."""
    return sum((folder / name.replace("\\", "/")).stat().st_size for name in listed_files(folder))
