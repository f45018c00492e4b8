"""Figures of a comparison run: medians with min and max, the Markdown tables written to
bench/results.md and printed (the large installs in both conditions, cold and warm, and
their ratios paired by round), the chart bench/results.png, and the ratio lines."""
import datetime
import statistics
import subprocess
from pathlib import Path

import size_breakdown

INSTALLERS = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "limit", "limit-verified", "copy"]
WINDOWED = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "reference"]
NAMES = {
    "ours": "ours: SetupPavix.exe, every file checked against its digest",
    "nsis-crc": "NSIS, uncompressed, default CRC check (also verifies)",
    "nsis-nocrc": "NSIS, uncompressed, `CRCCheck off`",
    "nsis-zlib": "NSIS, default compression (zlib)",
    "limit": "limit: CreateFile + one WriteFile each, nothing checked",
    "limit-verified": "verified limit: the same, each entry checked against its digest first",
    "copy": "CopyFileA of the files (floor)",
    "reference": "bare Win32 window with a progress bar",
}
NSIS_REFERENCE = "nsis-crc"
MB = 1 << 20
# The large installs' two conditions and the suffix of their labels: cold as the previous
# step left the memory (the measurement of earlier runs), warm right after a scratch
# write as large as the payload (install-notes.md).
WARM = ".warm"
CONDITIONS = {"cold": "", "warm": WARM}
# Ratios paired by round: (numerator, denominator); ours against the goals' references,
# and the digest check's own cost.
PAIRS = [("ours", "limit"), ("ours", "nsis-nocrc"), ("limit-verified", "limit"), ("ours", "limit-verified")]
SHORT = {"ours": "ours", "limit": "limit", "limit-verified": "verified limit", "nsis-nocrc": "NSIS `CRCCheck off`"}


class Series:
    """One figure of one contender over the measured rounds."""

    def __init__(self):
        self.ms, self.private, self.working_set, self.problems = [], [], [], []
        self.by_round = {}  # round -> ms, the steps that succeeded
        self.scratch = []   # ms of the untimed scratch writes (warm condition)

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
            if len(fields) < 8 or fields[2].startswith(warmup_prefix):
                continue
            kind, label, round_, status, ms, private, working_set, scratch = fields[:8]
            note = fields[8] if len(fields) > 8 else ""
            series = figures.get("window" if kind == "window" else "install", label)
            if status != "ok":
                series.problems.append((status, note))
                continue
            series.ms.append(float(ms))
            series.by_round[round_] = float(ms)
            series.private.append(int(private))
            series.working_set.append(int(working_set))
            if float(scratch) > 0:
                series.scratch.append(float(scratch))
        return figures

    def install(self, contender, payload, condition="cold") -> Series:
        return self.get("install", f"{contender}.{payload.name}{CONDITIONS[condition]}")

    def paired(self, a, b, payload, condition):
        """[(round, a / b)] over the rounds in which both succeeded, in round order."""
        sa, sb = self.install(a, payload, condition), self.install(b, payload, condition)
        rounds = sorted(set(sa.by_round) & set(sb.by_round), key=int)
        return [(r, sa.by_round[r] / sb.by_round[r]) for r in rounds if sb.by_round[r]]


def _ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "n/a"


def _count(n, thing):
    return f"{n} {thing}" + ("" if n == 1 else "s")


def _paired_median(pairs):
    return f"{statistics.median(r for _, r in pairs):.2f}" if pairs else "n/a"


def _size(n):
    return f"{n / 1024:,.1f} KB" if n < 10 * MB else f"{n / MB:,.1f} MB"


def table(figures, sample, large):
    head = ("| contender | size, sample | overhead, sample | size, large | overhead, large "
            "| first window, sample (ms) | install, sample (ms) | install, large, cold (ms) "
            "| install, large, warm (ms) | peak private, large | peak working set, large |")
    rows = [head, "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for c in [*INSTALLERS, "reference"]:
        cells = [NAMES[c]]
        for p in (sample, large):
            exe = p.exe(c) if c not in ("copy", "reference") else None
            cells += [_size(exe.stat().st_size), _size(exe.stat().st_size - p.bytes)] if exe else ["–", "–"]
        cells.append(figures.get("window", f"{c}.sample" if c != "reference" else c).cell()
                     if c in WINDOWED else "–")
        for p, condition in ((sample, "cold"), (large, "cold"), (large, "warm")):
            cells.append(figures.install(c, p, condition).cell() if c in INSTALLERS else "–")
        big = figures.install(c, large)
        cells += [big.memory_cell(big.private), big.memory_cell(big.working_set)] if c in INSTALLERS else ["–", "–"]
        rows.append("| " + " | ".join(cells) + " |")
    return "\n".join(rows)


def paired_table(figures, large):
    """The large installs' ratios paired by round, each beside the ratio of the medians."""
    rows = ["| ratio, large payload | condition | per round, in order | median of the rounds | ratio of the medians |",
            "|---|---|---|---:|---:|"]
    for a, b in PAIRS:
        for condition in CONDITIONS:
            pairs = figures.paired(a, b, large, condition)
            per_round = " · ".join(f"{r:.2f}" for _, r in pairs) or "–"
            medians = _ratio(figures.install(a, large, condition).median(), figures.install(b, large, condition).median())
            rows.append(f"| {SHORT[a]} / {SHORT[b]} | {condition} | {per_round} | {_paired_median(pairs)} | {medians} |")
    return "\n".join(rows)


def scratch_line(figures, large):
    """How long the warm condition's untimed scratch writes took."""
    times = [t for c in INSTALLERS for t in figures.install(c, large, "warm").scratch]
    if not times:
        return "No scratch write succeeded."
    return (f"The untimed scratch write of {large.bytes / MB:.1f} MB before each warm step took "
            f"{statistics.median(times):,.0f} ms ({min(times):,.0f}–{max(times):,.0f}) over {len(times)} steps.")


def ratios(figures, sample, large):
    """The ratio lines: {name: value} in print order, the last five the required ones.
    Ratios of medians unless named otherwise."""
    def window(c):
        return figures.get("window", f"{c}.sample" if c != "reference" else c).median()

    def install(c, p, condition="cold"):
        return figures.install(c, p, condition).median()

    def overhead(c, p):
        return p.exe(c).stat().st_size - p.bytes

    lines = {}
    for p in (sample, large):
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRC check)"] = _ratio(install("ours", p), install(NSIS_REFERENCE, p))
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRCCheck off)"] = _ratio(install("ours", p), install("nsis-nocrc", p))
        lines[f"install ratio vs limit ({p.name})"] = _ratio(install("ours", p), install("limit", p))
    for condition, suffix in (("cold", ""), ("warm", ", warm")):
        lines[f"install ratio vs nsis (large, uncompressed, CRC check){suffix}"] = _ratio(install("ours", large, condition), install(NSIS_REFERENCE, large, condition))
        lines[f"install ratio vs verified limit (large){suffix}"] = _ratio(install("ours", large, condition), install("limit-verified", large, condition))
        lines[f"verified limit vs limit, large{suffix}"] = _ratio(install("limit-verified", large, condition), install("limit", large, condition))
        lines[f"nsis (uncompressed, CRC check) vs limit, large{suffix}"] = _ratio(install(NSIS_REFERENCE, large, condition), install("limit", large, condition))
        lines[f"nsis (uncompressed, CRCCheck off) vs limit, large{suffix}"] = _ratio(install("nsis-nocrc", large, condition), install("limit", large, condition))
        lines[f"CopyFileA vs limit, large{suffix}"] = _ratio(install("copy", large, condition), install("limit", large, condition))
    for condition, suffix in (("cold", ""), ("warm", ", warm")):
        lines[f"install ratio vs limit (large){suffix}, median of paired rounds"] = _paired_median(figures.paired("ours", "limit", large, condition))
        lines[f"install ratio vs nsis nocrc (large){suffix}, median of paired rounds"] = _paired_median(figures.paired("ours", "nsis-nocrc", large, condition))
    lines["window ratio vs bare window"] = _ratio(window("ours"), window("reference"))
    lines["nsis window vs bare window"] = _ratio(window(NSIS_REFERENCE), window("reference"))
    lines["overhead ratio vs nsis"] = _ratio(overhead("ours", sample), overhead(NSIS_REFERENCE, sample))
    lines["window ratio vs nsis"] = _ratio(window("ours"), window(NSIS_REFERENCE))
    lines["install ratio vs limit"] = _ratio(install("ours", large), install("limit", large))
    lines["install ratio vs limit, warm"] = _ratio(install("ours", large, "warm"), install("limit", large, "warm"))
    lines["install ratio vs nsis nocrc, warm"] = _ratio(install("ours", large, "warm"), install("nsis-nocrc", large, "warm"))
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
    behind = figures.install("ours", large).median() or 0
    nocrc = figures.install("nsis-nocrc", large).median() or 0
    why = (" Ours and the limit write each file in one call straight from the mapped image, which Linux backs "
           "with 2 MB page-cache blocks; in this condition their cost swings with the host (below), while "
           "NSIS copies through a 32 KB buffer."
           if behind and nocrc and behind > nocrc else "")
    return "\n".join([
        f"- Installation, large payload, cold (as earlier runs measured it): ours (verified) / limit (unverified) = "
        f"{lines['install ratio vs limit']} (goal ≤ 1.10); NSIS with its CRC check, the other contender that "
        f"verifies, / limit = {lines['nsis (uncompressed, CRC check) vs limit, large']}; "
        f"ours / NSIS with `CRCCheck off` = {lines['install ratio vs nsis (large, uncompressed, CRCCheck off)']} (goal ≤ 1.00)." + why,
        warm_goals(figures, large, lines),
        f"- Time to first window: ours / bare window = {lines['window ratio vs bare window']} (goal ≤ 1.05); "
        f"ours / NSIS = {lines['window ratio vs nsis']} (goal ≤ 0.75); "
        f"bare window / NSIS = {_ratio(figures.get('window', 'reference').median(), figures.get('window', 'nsis-crc.sample').median())}.",
        f"- Executable overhead: {overhead:,} bytes ({overhead / 1024:.1f} KB; goal ≤ 256 KB); what it is made "
        f"of, and what each measure saved, is below.",
        f"- Memory: {growth}.",
    ])


def warm_goals(figures, large, lines):
    """The warm condition against its goals and, where it misses them, what the figures
    say stands in the way: the digest check (verified limit against limit), ours' own
    work beyond it (ours against the verified limit), and NSIS's buffered copy."""
    def median(c, condition="warm"):
        return figures.install(c, large, condition).median()

    def spread(c, condition):
        series = figures.install(c, large, condition)
        return f"{min(series.ms):,.0f}–{max(series.ms):,.0f} ms" if series.ok() else "n/a"

    text = (f"- Installation, large payload, warm: ours / limit = {lines['install ratio vs limit, warm']} "
            f"(median of the paired rounds {lines['install ratio vs limit (large), warm, median of paired rounds']}; "
            f"goal ≤ 1.10); ours / NSIS with `CRCCheck off` = {lines['install ratio vs nsis nocrc, warm']} "
            f"(paired {lines['install ratio vs nsis nocrc (large), warm, median of paired rounds']}; goal ≤ 1.00). "
            f"From round to round ours took {spread('ours', 'cold')} cold and {spread('ours', 'warm')} warm, "
            f"the limit {spread('limit', 'cold')} cold and {spread('limit', 'warm')} warm.")
    ours, limit, verified, nocrc = median("ours"), median("limit"), median("limit-verified"), median("nsis-nocrc")
    if None in (ours, limit, verified, nocrc):
        return text
    if ours > 1.10 * limit:
        text += (f" Ours is {ours - limit:,.0f} ms behind the limit. The verified limit, which adds to the limit "
                 f"only the digest check that ours makes (every entry read through once before it is written), "
                 f"takes {verified:,.0f} ms against the limit's {limit:,.0f} ms: the check accounts for "
                 f"{verified - limit:+,.0f} ms")
        text += (f", and what ours does beyond it for {ours - verified:+,.0f} ms (its windows and gauge, the old "
                 f"files, the renames, the registry value; its clock runs from the click to the shortcut dialog, "
                 f"the limit's from process start to exit)." if ours > verified
                 else "; ours itself is no slower than the verified limit.")
    if ours > nocrc:
        if limit > nocrc:
            reason = ("even the limit, which checks nothing, is slower than NSIS's buffered copy in this condition, "
                      "so one write per file straight from the image does not get there in this run")
        elif verified > nocrc:
            reason = ("one write per file from the image beats NSIS's buffered copy, but not by enough to pay for "
                      "the digest check, which NSIS with `CRCCheck off` skips")
        else:
            reason = "the verified limit gets there; what ours does beyond the check makes the difference"
        text += (f" NSIS with `CRCCheck off` takes {nocrc:,.0f} ms, the limit {limit:,.0f} ms and the verified "
                 f"limit {verified:,.0f} ms: {reason}.")
    return text


def chart(bench: Path, figures, large, data_dir: Path):
    """results.png: time to first window; the large installs in both conditions; ours'
    ratios paired by round in both conditions. A contender without a figure (skipped,
    failed) is left out of its panel."""
    window, install, pairs = (data_dir / f"chart-{n}.dat" for n in ("window", "install", "pairs"))
    with window.open("w") as out:
        for c in WINDOWED:
            m = figures.get("window", f"{c}.sample" if c != "reference" else c).median()
            if m is not None:
                out.write(f"{c}\t{m:.1f}\n")
    with install.open("w") as out:
        for c in INSTALLERS:
            cold, warm = (figures.install(c, large, condition).median() for condition in CONDITIONS)
            if cold is not None or warm is not None:
                out.write(f"{c}\t{cold if cold is not None else 'NaN'}\t{warm if warm is not None else 'NaN'}\n")
    # One line per round: ours / limit and ours / NSIS `CRCCheck off`, cold and warm.
    columns = [dict(figures.paired("ours", b, large, condition)) for b in ("limit", "nsis-nocrc") for condition in CONDITIONS]
    rounds = sorted(set().union(*columns), key=int)
    with pairs.open("w") as out:
        for r in rounds:
            out.write("\t".join([r, *(f"{c[r]:.3f}" if r in c else "NaN" for c in columns)]) + "\n")
    subprocess.run(["gnuplot", "-e",
                    f"window='{window}'; install='{install}'; pairs='{pairs if rounds else ''}'; "
                    f"out='{bench / 'results.png'}'",
                    str(Path(__file__).parent / "chart.gp")], check=True)


def wine_version():
    try:
        return subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    except OSError:
        return "wine"


def write(bench: Path, figures, sample, large, rounds, warmup, load=None):
    lines = ratios(figures, sample, large)
    the_table = table(figures, sample, large)
    the_pairs = paired_table(figures, large)
    scratch = scratch_line(figures, large)
    notes = sorted({f"{label}: {note}" for (kind, label), s in figures.series.items() for _, note in s.problems})
    entries = [n.replace(" ", "_").replace("-", "_").replace(".", "_").replace("\\", "_") for n in sample.files]
    parts, overhead = size_breakdown.breakdown(sample.exe("ours"), sample.build / "setup" / "SetupPavix.map", entries)
    lean = (Path(__file__).parent / "lean-notes.md").read_text()
    install_notes = (Path(__file__).parent / "install-notes.md").read_text()
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    md = "\n".join([
        "# SetupPavix.exe side by side with NSIS",
        "",
        f"Run of {when} by `scripts/bench compare`: {_count(rounds, 'measured round')} after "
        f"{_count(warmup, 'warm-up round')}, interleaved; "
        f"times in milliseconds as median (min–max); {wine_version()} on a virtual display, 2 cores"
        + (f" (load average {load[0]:.1f} before the measurements, {load[1]:.1f} after)" if load else "")
        + ". "
        f"Payloads: the build's sample ({len(sample.files)} files, {sample.bytes / MB:.2f} MB) and a large one "
        f"({len(large.files)} files, {large.bytes / MB:.1f} MB of pseudo-random bytes). Overhead is the executable's "
        "size minus the payload's bytes. Ours is timed from the agreement's \"&Next\" to the shortcut dialog; "
        "the others from process start to exit, NSIS silently (`/S /D=`). First window: process start to the "
        "first visible top-level window with a size. Before each step its executable (and the copy's source "
        "folder) is read once, untimed, so that every contender starts with its files in the page cache. "
        "The large installs run in two conditions in the same rounds: cold, with the memory as the previous "
        "step left it (the measurement of earlier runs), and warm, where just before the clock starts a "
        "scratch file as large as the payload is written beside the target folders and deleted again, "
        "untimed, so that the install starts with page-cache memory recently used (below: why). The sample "
        "payload runs cold only. Peak memory is that of the cold large install.",
        "",
        the_table,
        "",
        "Ratios of the large installs, paired within each round, beside the ratio of the medians "
        "(the verified limit is the limit with the digest check that ours makes):",
        "",
        the_pairs,
        "",
        scratch,
        "",
        *(f"- {n}" for n in notes),
        *([""] if notes else []),
        "```",
        *(f"{k}: {v}" for k, v in lines.items()),
        "```",
        "",
        "![time to first window, large installs cold and warm, ours' ratios by round](results.png)",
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
    chart(bench, figures, large, sample.build)
    print(the_table)
    print()
    print(the_pairs)
    print(scratch)
    for n in notes:
        print(f"- {n}")
    print(f"results: {bench / 'results.md'}, chart: {bench / 'results.png'}")
    for k, v in lines.items():
        print(f"{k}: {v}")
