"""Figures of a comparison run: medians with min and max, the Markdown table written to
bench/results.md and printed, the bar chart bench/results.png, and the three ratio lines."""
import datetime
import statistics
import subprocess
from pathlib import Path

import size_breakdown

INSTALLERS = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "limit", "copy"]
WINDOWED = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "reference"]
NAMES = {
    "ours": "ours: SetupPavix.exe, every file checked against its digest",
    "nsis-crc": "NSIS, uncompressed, default CRC check (also verifies)",
    "nsis-nocrc": "NSIS, uncompressed, `CRCCheck off`",
    "nsis-zlib": "NSIS, default compression (zlib)",
    "limit": "limit: CreateFile + one WriteFile each, nothing checked",
    "copy": "CopyFileA of the files (floor)",
    "reference": "bare Win32 window with a progress bar",
}
NSIS_REFERENCE = "nsis-crc"
MB = 1 << 20


class Series:
    """One figure of one contender over the measured rounds."""

    def __init__(self):
        self.ms, self.private, self.working_set, self.problems = [], [], [], []

    def ok(self):
        return bool(self.ms) and not self.problems

    def median(self):
        return statistics.median(self.ms) if self.ok() else None

    def cell(self):
        if self.problems:
            return ("skipped: " if self.problems[0][0] == "skip" else "failed: ") + self.problems[0][1]
        if not self.ms:
            return "–"
        return f"{statistics.median(self.ms):,.0f} ({min(self.ms):,.0f}–{max(self.ms):,.0f})"

    def memory_cell(self, values):
        values = [v for v in values if v]
        return f"{statistics.median(values) / MB:.1f} MB" if self.ok() and values else "–"


class Figures:
    def __init__(self):
        self.series = {}

    def get(self, kind, label) -> Series:
        return self.series.setdefault((kind, label), Series())

    @classmethod
    def read(cls, path: Path, warmup_prefix="w"):
        figures = cls()
        for line in path.read_text().splitlines():
            fields = line.split("\t")
            if len(fields) < 7 or fields[2].startswith(warmup_prefix):
                continue
            kind, label, _, status, ms, private, working_set = fields[:7]
            note = fields[7] if len(fields) > 7 else ""
            series = figures.get("window" if kind == "window" else "install", label)
            if status != "ok":
                series.problems.append((status, note))
                continue
            series.ms.append(float(ms))
            series.private.append(int(private))
            series.working_set.append(int(working_set))
        return figures


def _ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "n/a"


def _size(n):
    return f"{n / 1024:,.1f} KB" if n < 10 * MB else f"{n / MB:,.1f} MB"


def table(figures, sample, large):
    head = ("| contender | size, sample | overhead, sample | size, large | overhead, large "
            "| first window, sample (ms) | install, sample (ms) | install, large (ms) "
            "| peak private, large | peak working set, large |")
    rows = [head, "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for c in ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "limit", "copy", "reference"]:
        cells = [NAMES[c]]
        for p in (sample, large):
            exe = p.exe(c) if c not in ("copy", "reference") else None
            cells += [_size(exe.stat().st_size), _size(exe.stat().st_size - p.bytes)] if exe else ["–", "–"]
        cells.append(figures.get("window", f"{c}.sample" if c != "reference" else c).cell()
                     if c in WINDOWED else "–")
        for p in (sample, large):
            cells.append(figures.get("install", f"{c}.{p.name}").cell() if c in INSTALLERS else "–")
        big = figures.get("install", f"{c}.large")
        cells += [big.memory_cell(big.private), big.memory_cell(big.working_set)] if c in INSTALLERS else ["–", "–"]
        rows.append("| " + " | ".join(cells) + " |")
    return "\n".join(rows)


def ratios(figures, sample, large):
    """The ratio lines: {name: value} in print order, the last three the required ones."""
    def window(c):
        return figures.get("window", f"{c}.sample" if c != "reference" else c).median()

    def install(c, p):
        return figures.get("install", f"{c}.{p.name}").median()

    def overhead(c, p):
        return p.exe(c).stat().st_size - p.bytes

    lines = {}
    for p in (sample, large):
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRC check)"] = _ratio(install("ours", p), install(NSIS_REFERENCE, p))
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRCCheck off)"] = _ratio(install("ours", p), install("nsis-nocrc", p))
        lines[f"install ratio vs limit ({p.name})"] = _ratio(install("ours", p), install("limit", p))
    lines["nsis (uncompressed, CRC check) vs limit, large"] = _ratio(install(NSIS_REFERENCE, large), install("limit", large))
    lines["nsis (uncompressed, CRCCheck off) vs limit, large"] = _ratio(install("nsis-nocrc", large), install("limit", large))
    lines["CopyFileA vs limit, large"] = _ratio(install("copy", large), install("limit", large))
    lines["window ratio vs bare window"] = _ratio(window("ours"), window("reference"))
    lines["nsis window vs bare window"] = _ratio(window(NSIS_REFERENCE), window("reference"))
    lines["overhead ratio vs nsis"] = _ratio(overhead("ours", sample), overhead(NSIS_REFERENCE, sample))
    lines["window ratio vs nsis"] = _ratio(window("ours"), window(NSIS_REFERENCE))
    lines["install ratio vs limit"] = _ratio(install("ours", large), install("limit", large))
    return lines


def goals(figures, sample, large, lines):
    ours = figures.get("install", "ours.large")
    small = figures.get("install", "ours.sample")
    growth = "not measured (the install of ours did not run)"
    if ours.ok() and small.ok() and ours.private and small.private:
        grow = statistics.median(ours.private) - statistics.median(small.private)
        growth = (f"peak private memory {statistics.median(small.private) / MB:.1f} MB with the sample payload "
                  f"({sample.bytes / MB:.1f} MB), {statistics.median(ours.private) / MB:.1f} MB with the large one "
                  f"({large.bytes / MB:.1f} MB): {grow / MB:+.1f} MB")
    overhead = sample.exe("ours").stat().st_size - sample.bytes
    behind = figures.get("install", "ours.large").median() or 0
    nocrc = figures.get("install", "nsis-nocrc.large").median() or 0
    why = (" Ours and the limit write each file in one call straight from the mapped image, which Linux backs "
           "with 2 MB page-cache blocks; on this virtual machine their cost swings with the host (below), while "
           "NSIS copies through a 32 KB buffer."
           if behind and nocrc and behind > nocrc else "")
    return "\n".join([
        f"- Installation, large payload: ours (verified) / limit (unverified) = {lines['install ratio vs limit']} "
        f"(goal ≤ 1.10); NSIS with its CRC check, the other contender that verifies, / limit = "
        f"{lines['nsis (uncompressed, CRC check) vs limit, large']}; "
        f"ours / NSIS with `CRCCheck off` = {lines['install ratio vs nsis (large, uncompressed, CRCCheck off)']} (goal ≤ 1.00)." + why,
        f"- Time to first window: ours / NSIS = {lines['window ratio vs nsis']} (goal ≤ 0.80); "
        f"bare window / NSIS = {_ratio(figures.get('window', 'reference').median(), figures.get('window', 'nsis-crc.sample').median())}.",
        f"- Executable overhead: {overhead:,} bytes ({overhead / 1024:.1f} KB; goal: as small as C++ with libjpeg "
        f"allows, 256 KB named); what it is made of is below.",
        f"- Memory: {growth}.",
    ])


def chart(bench: Path, figures, data_dir: Path):
    """results.png: time to first window and install time (large payload) per contender;
    a contender without a figure (skipped, failed) is left out of its panel."""
    window, install = data_dir / "chart-window.dat", data_dir / "chart-install.dat"
    with window.open("w") as out:
        for c in WINDOWED:
            m = figures.get("window", f"{c}.sample" if c != "reference" else c).median()
            if m is not None:
                out.write(f"{c}\t{m:.1f}\n")
    with install.open("w") as out:
        for c in INSTALLERS:
            m = figures.get("install", f"{c}.large").median()
            if m is not None:
                out.write(f"{c}\t{m:.1f}\n")
    subprocess.run(["gnuplot", "-e", f"window='{window}'; install='{install}'; out='{bench / 'results.png'}'",
                    str(Path(__file__).parent / "chart.gp")], check=True)


def wine_version():
    try:
        return subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    except OSError:
        return "wine"


def write(bench: Path, figures, sample, large, rounds, load=None):
    lines = ratios(figures, sample, large)
    the_table = table(figures, sample, large)
    notes = sorted({f"{label}: {note}" for (kind, label), s in figures.series.items() for _, note in s.problems})
    entries = [n.replace(" ", "_").replace("-", "_").replace(".", "_").replace("\\", "_") for n in sample.files]
    parts, overhead = size_breakdown.breakdown(sample.exe("ours"), sample.build / "setup" / "SetupPavix.map", entries)
    lean = (Path(__file__).parent / "lean-notes.md").read_text()
    install_notes = (Path(__file__).parent / "install-notes.md").read_text()
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    md = "\n".join([
        "# SetupPavix.exe side by side with NSIS",
        "",
        f"Run of {when} by `scripts/bench compare`: {rounds} measured rounds after a warm-up, interleaved; "
        f"times in milliseconds as median (min–max); {wine_version()} on a virtual display, 2 cores"
        + (f" (load average {load[0]:.1f} before the measurements, {load[1]:.1f} after)" if load else "")
        + ". "
        f"Payloads: the build's sample ({len(sample.files)} files, {sample.bytes / MB:.2f} MB) and a large one "
        f"({len(large.files)} files, {large.bytes / MB:.1f} MB of pseudo-random bytes). Overhead is the executable's "
        "size minus the payload's bytes. Ours is timed from the agreement's \"&Next\" to the shortcut dialog; "
        "the others from process start to exit, NSIS silently (`/S /D=`). First window: process start to the "
        "first visible top-level window with a size. Before each step its executable (and the copy's source "
        "folder) is read once, untimed, so that every contender starts with its files in the page cache.",
        "",
        the_table,
        "",
        *(f"- {n}" for n in notes),
        *([""] if notes else []),
        "```",
        *(f"{k}: {v}" for k, v in lines.items()),
        "```",
        "",
        "![install time and time to first window](results.png)",
        "",
        "## Goals",
        "",
        goals(figures, sample, large, lines),
        "",
        install_notes,
        "## What the setup's executable is made of",
        "",
        f"SetupPavix.exe of the sample build, {sample.exe('ours').stat().st_size:,} bytes; from the linker's map "
        "and the resource directory.",
        "",
        size_breakdown.markdown(parts, overhead),
        "",
        lean,
    ])
    (bench / "results.md").write_text(md)
    chart(bench, figures, sample.build)
    print(the_table)
    for n in notes:
        print(f"- {n}")
    print(f"results: {bench / 'results.md'}, chart: {bench / 'results.png'}")
    for k, v in lines.items():
        print(f"{k}: {v}")
