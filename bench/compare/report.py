"""Figures of a comparison run: medians with min and max, the Markdown tables written to
bench/results.md and printed (the large installs in both conditions, cold and warm, the
many-files installs, their ratios paired by round, and where the time of the bench builds
with stamps goes), the chart bench/results.png, and the ratio lines."""
import datetime
import os
import statistics
import subprocess
from pathlib import Path

import payloads
import size_breakdown

INSTALLERS = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "limit", "limit-verified", "copy"]
WINDOWED = ["ours", "nsis-crc", "nsis-nocrc", "nsis-zlib", "reference"]
# The bench builds with stamps inside (StampBlock.h): they run beside the contenders they
# stand for and explain their time; their own times are not the contenders'.
STAMPED = "ours-stamps"
STAMPED_REFERENCE = "reference-stamps"
RUN_INSTALLERS = [*INSTALLERS, STAMPED]
NAMES = {
    "ours": "ours: SetupPavix.exe, every file checked against its digest",
    "nsis-crc": "NSIS, uncompressed, default CRC check (also verifies)",
    "nsis-nocrc": "NSIS, uncompressed, `CRCCheck off`",
    "nsis-zlib": "NSIS, default compression (zlib)",
    "limit": "limit: CreateFile + one WriteFile each, nothing checked",
    "limit-verified": "verified limit: the same, each entry checked against its digest first",
    "copy": "CopyFileA of the files (floor)",
    "reference": "bare Win32 window with a progress bar",
    STAMPED: "ours' bench build: SetupPavix.exe's code with stamps",
    STAMPED_REFERENCE: "the bare window with stamps",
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
# The stamps' moments (StampBlock.h) as the tables name them: the way to the first window,
# in milliseconds from process start, and the install's, from the click on "&Next".
WINDOW_MOMENTS = {
    "entry": "entry (WinMain)",
    "app-ready": "application ready",
    "picture": "picture decoded",
    "main-form": "main form created",
    "shown": "shown",
    "forms": "dialogs made",
    "first-paint": "first paint done",
}
INSTALL_MOMENTS = {
    "unpack-started": "unpack started",
    "first-digest": "first digest",
    "last-write": "last write",
    "unpack-ended": "unpack ended",
}
# The calls the stamps time (StampBlock.h), for the per-file profile.
CALLS = {
    "file": "one file, all of it (WriteEntryFile)",
    "entry-check": "digest check of the entry (EntryIntact: guard, digest)",
    "resource": "resource lookup (FindResourceBytes: the entry, the digest table)",
    "guarded-read": "read under the fault guard (ReadGuarded, with its handler)",
    "handler": "vectored exception handler added or removed",
    "digest": "digest of the bytes (WidestDigest)",
    "folder": "the file's folder made (ForceDirectories)",
    "create": "CreateFileA",
    "write": "WriteFile",
    "close": "CloseHandle",
    "gauge": "gauge step (GaugeModel::SetPosition, with its repaint)",
    "window-text": "SetWindowTextA (the gauge's text)",
    "redraw": "RedrawWindow (the gauge)",
    "decode": "side picture decoded (LoadJpegResource)",
    "icons": "window icons loaded",
    "form": "form created (window, controls, creation event)",
    "com": "the thread's COM apartment entered",
    "window": "CreateWindowExA",
    "show": "ShowWindow",
    "font": "CreateFontA",
    "activate": "SetActiveWindow, SetForegroundWindow, SetFocus",
    "image": "LoadImageA (icons, glyphs)",
}


class Series:
    """One figure of one contender over the measured rounds."""

    def __init__(self):
        self.ms, self.private, self.working_set, self.problems = [], [], [], []
        self.runs = {}      # round -> [ms, ...] of the steps that succeeded, in the order run
                            # (an install once per round, a first-window step several times)
        self.scratch = []   # ms of the untimed scratch writes (warm condition)
        self.moments = []   # per run that stamped: {moment key: ms from the step's clock}
        self.calls = []     # per run that stamped: {call key: (count, ms)}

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

    def moment(self, key):
        """Median over the runs of a stamped moment, or None."""
        values = [m[key] for m in self.moments if key in m]
        return statistics.median(values) if values else None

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
            stamps = fields[8] if len(fields) > 8 else ""
            note = fields[9] if len(fields) > 9 else ""
            series = figures.get("window" if kind == "window" else "install", label)
            if status != "ok":
                series.problems.append((status, note))
                continue
            series.ms.append(float(ms))
            series.runs.setdefault(round_, []).append(float(ms))
            series.private.append(int(private))
            series.working_set.append(int(working_set))
            if float(scratch) > 0:
                series.scratch.append(float(scratch))
            moments, calls = _stamps(stamps)
            if moments:
                series.moments.append(moments)
            if calls:
                series.calls.append(calls)
        return figures

    def install(self, contender, payload, condition="cold") -> Series:
        return self.get("install", f"{contender}.{payload.name}{CONDITIONS[condition]}")

    def paired(self, a, b, payload, condition):
        """[(round, a / b)] over the rounds in which both succeeded, in round order."""
        sa, sb = self.install(a, payload, condition), self.install(b, payload, condition)
        rounds = sorted(set(sa.runs) & set(sb.runs), key=int)
        return [(r, sa.runs[r][0] / sb.runs[r][0]) for r in rounds if sb.runs[r][0]]

    def paired_windows(self, a, b):
        """[(round, a / b)] for each first-window run, the k-th run of a in a round against the k-th of b."""
        sa, sb = self.get("window", a), self.get("window", b)
        return [(r, x / y) for r in set(sa.runs) & set(sb.runs) for x, y in zip(sa.runs[r], sb.runs[r]) if y]


def _stamps(text):
    """({moment: ms}, {call: (count, ms)}) of a result line's stamps (StampReader.h)."""
    moments, calls = {}, {}
    for item in filter(None, text.split(";")):
        key, _, value = item.partition("=")
        if "/" in value:
            count, ms = value.split("/")
            calls[key] = (int(count), float(ms))
        else:
            moments[key] = float(value)
    return moments, calls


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


def many_table(figures, many):
    """The many-files installs: each contender's time, its time per file and its memory."""
    files = many.installed
    rows = ["| contender | size | overhead | install, many files, cold (ms) | per file (ms) "
            "| peak private | peak working set |",
            "|---|---:|---:|---:|---:|---:|---:|"]
    for c in INSTALLERS:
        exe = many.exe(c) if c != "copy" else None
        series = figures.install(c, many)
        median = series.median()
        rows.append("| " + " | ".join([
            NAMES[c],
            *([_size(exe.stat().st_size), _size(exe.stat().st_size - many.bytes)] if exe else ["–", "–"]),
            series.cell(),
            f"{median / files:.3f}" if median is not None else "–",
            series.memory_cell(series.private), series.memory_cell(series.working_set)]) + " |")
    return "\n".join(rows)


def paired_table(figures, large, many):
    """The large and many-files installs' ratios paired by round, each beside the ratio of
    the medians."""
    rows = ["| ratio | payload, condition | per round, in order | median of the rounds | ratio of the medians |",
            "|---|---|---|---:|---:|"]
    for a, b in PAIRS:
        for payload, condition in ((large, "cold"), (large, "warm"), (many, "cold")):
            pairs = figures.paired(a, b, payload, condition)
            per_round = " · ".join(f"{r:.2f}" for _, r in pairs) or "–"
            medians = _ratio(figures.install(a, payload, condition).median(),
                             figures.install(b, payload, condition).median())
            where = "many files" if payload is many else f"large, {condition}"
            rows.append(f"| {SHORT[a]} / {SHORT[b]} | {where} | {per_round} | {_paired_median(pairs)} | {medians} |")
    return "\n".join(rows)


def scratch_line(figures, large):
    """How long the warm condition's untimed scratch writes took."""
    times = [t for c in RUN_INSTALLERS for t in figures.install(c, large, "warm").scratch]
    if not times:
        return "No scratch write succeeded."
    return (f"The untimed scratch write of {large.bytes / MB:.1f} MB before each warm step took "
            f"{statistics.median(times):,.0f} ms ({min(times):,.0f}–{max(times):,.0f}) over {len(times)} steps.")


def _ms(value):
    return f"{value:,.1f}" if value is not None else "–"


def window_stamps_table(figures):
    """Where the time to the first window goes: the outer clock of the shipped build and of
    the build with stamps, and the moments stamped inside the latter, in ms from process
    start (medians over the rounds)."""
    rows = ["| program | first window, outer clock (ms) | " + " | ".join(WINDOW_MOMENTS.values()) + " |",
            "|---|---:|" + "---:|" * len(WINDOW_MOMENTS)]
    for label, name in (("ours.sample", NAMES["ours"]), (f"{STAMPED}.sample", NAMES[STAMPED]),
                        ("reference", NAMES["reference"]), (STAMPED_REFERENCE, NAMES[STAMPED_REFERENCE])):
        series = figures.get("window", label)
        rows.append(f"| {name} | {series.cell()} | " + " | ".join(_ms(series.moment(k)) for k in WINDOW_MOMENTS) + " |")
    return "\n".join(rows)


# The calls that the way to the first window makes (the rest are the install's).
WINDOW_CALLS = ["com", "icons", "image", "decode", "form", "window", "show", "activate", "font", "window-text"]


def _call_medians(series, keys):
    """{call: (median count, median ms)} over the rounds, for the keys that were timed."""
    totals = {}
    for key in keys:
        per_round = [calls[key] for calls in series.calls if key in calls]
        if per_round:
            totals[key] = (statistics.median(c for c, _ in per_round), statistics.median(ms for _, ms in per_round))
    return totals


def window_calls_table(figures):
    """What the bench build's way to its first painted window spends in the calls it times
    (until it waits for input, when the probe reads the stamps)."""
    totals = _call_medians(figures.get("window", f"{STAMPED}.sample"), WINDOW_CALLS)
    if not totals:
        return "No stamped window of ours succeeded."
    rows = ["| call | calls | total (ms) |", "|---|---:|---:|"]
    rows += [f"| {CALLS[key]} | {count:,.0f} | {ms:,.1f} |"
             for key, (count, ms) in sorted(totals.items(), key=lambda item: -item[1][1])]
    return "\n".join(rows)


def install_stamps_table(figures, payloads):
    """Where the install's time goes: the outer clock of the shipped build and of the build
    with stamps, and the moments stamped inside the latter, in ms from the click on
    "&Next" (medians over the rounds)."""
    rows = ["| payload, condition | ours, outer clock (ms) | bench build, outer clock (ms) | "
            + " | ".join(INSTALL_MOMENTS.values()) + " | last write to the dialog (ms) |",
            "|---|---:|---:|" + "---:|" * len(INSTALL_MOMENTS) + "---:|"]
    for payload, condition in payloads:
        stamped = figures.install(STAMPED, payload, condition)
        outer, last = stamped.median(), stamped.moment("last-write")
        rows.append(f"| {payload.name}, {condition} | {figures.install('ours', payload, condition).cell()} | "
                    f"{stamped.cell()} | " + " | ".join(_ms(stamped.moment(k)) for k in INSTALL_MOMENTS)
                    + f" | {_ms(outer - last if outer is not None and last is not None else None)} |")
    return "\n".join(rows)


def profile_table(figures, payload, condition="cold"):
    """What the bench build's install spends per file, call by call, in order of cost
    (inclusive times: a call inside another counts in both; medians over the rounds)."""
    series = figures.install(STAMPED, payload, condition)
    files = payload.installed
    if not series.calls:
        return "No stamped install of this payload succeeded."
    unpack = [m["unpack-ended"] - m["unpack-started"] for m in series.moments
              if "unpack-ended" in m and "unpack-started" in m]
    unpack_ms = statistics.median(unpack) if unpack else None
    totals = _call_medians(series, CALLS)
    rows = [f"Unpack of {files:,} files: {_ms(unpack_ms)} ms in the bench build "
            f"({unpack_ms / files * 1000:,.0f} µs per file)." if unpack_ms else "",
            "",
            "| call | calls | total (ms) | per file (µs) | share of the unpack |",
            "|---|---:|---:|---:|---:|"]
    for key, (count, ms) in sorted(totals.items(), key=lambda item: -item[1][1]):
        share = f"{100 * ms / unpack_ms:.0f} %" if unpack_ms else "–"
        rows.append(f"| {CALLS[key]} | {count:,.0f} | {ms:,.1f} | {ms / files * 1000:,.1f} | {share} |")
    return "\n".join(rows)


def ratios(figures, sample, large, many):
    """The ratio lines: {name: value} in print order, the last six the required ones.
    Ratios of medians unless named otherwise."""
    def window(c):
        return figures.get("window", f"{c}.sample" if c != "reference" else c).median()

    def install(c, p, condition="cold"):
        return figures.install(c, p, condition).median()

    def overhead(c, p):
        return p.exe(c).stat().st_size - p.bytes

    lines = {}
    for p in (sample, large, many):
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRC check)"] = _ratio(install("ours", p), install(NSIS_REFERENCE, p))
        lines[f"install ratio vs nsis ({p.name}, uncompressed, CRCCheck off)"] = _ratio(install("ours", p), install("nsis-nocrc", p))
        lines[f"install ratio vs limit ({p.name})"] = _ratio(install("ours", p), install("limit", p))
    for p, condition, where in ((large, "cold", "large"), (large, "warm", "large, warm"), (many, "cold", "many files")):
        if p is large:
            warm = ", warm" if condition == "warm" else ""
            lines[f"install ratio vs nsis (large, uncompressed, CRC check){warm}"] = _ratio(install("ours", p, condition), install(NSIS_REFERENCE, p, condition))
            lines[f"install ratio vs verified limit (large){warm}"] = _ratio(install("ours", p, condition), install("limit-verified", p, condition))
        lines[f"verified limit vs limit, {where}"] = _ratio(install("limit-verified", p, condition), install("limit", p, condition))
        lines[f"nsis (uncompressed, CRC check) vs limit, {where}"] = _ratio(install(NSIS_REFERENCE, p, condition), install("limit", p, condition))
        lines[f"nsis (uncompressed, CRCCheck off) vs limit, {where}"] = _ratio(install("nsis-nocrc", p, condition), install("limit", p, condition))
        lines[f"CopyFileA vs limit, {where}"] = _ratio(install("copy", p, condition), install("limit", p, condition))
    for p, condition, suffix in ((large, "cold", "(large)"), (large, "warm", "(large), warm"), (many, "cold", "(many files)")):
        lines[f"install ratio vs limit {suffix}, median of paired rounds"] = _paired_median(figures.paired("ours", "limit", p, condition))
        lines[f"install ratio vs nsis nocrc {suffix}, median of paired rounds"] = _paired_median(figures.paired("ours", "nsis-nocrc", p, condition))
        lines[f"install ratio vs verified limit {suffix}, median of paired rounds"] = _paired_median(figures.paired("ours", "limit-verified", p, condition))
    lines["install ratio vs nsis nocrc, many files"] = _ratio(install("ours", many), install("nsis-nocrc", many))
    lines["window ratio vs bare window"] = _ratio(window("ours"), window("reference"))
    lines["window ratio vs bare window, median of paired runs"] = _paired_median(
        figures.paired_windows("ours.sample", "reference"))
    lines["nsis window vs bare window"] = _ratio(window(NSIS_REFERENCE), window("reference"))
    lines["overhead ratio vs nsis"] = _ratio(overhead("ours", sample), overhead(NSIS_REFERENCE, sample))
    lines["window ratio vs nsis"] = _ratio(window("ours"), window(NSIS_REFERENCE))
    lines["install ratio vs limit"] = _ratio(install("ours", large), install("limit", large))
    lines["install ratio vs limit, warm"] = _ratio(install("ours", large, "warm"), install("limit", large, "warm"))
    lines["install ratio vs nsis nocrc, warm"] = _ratio(install("ours", large, "warm"), install("nsis-nocrc", large, "warm"))
    lines["install ratio vs verified limit, many files"] = _ratio(install("ours", many), install("limit-verified", many))
    return lines


def goals(figures, sample, large, many, lines):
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
        many_goals(figures, many, lines),
        f"- Time to first window: ours / bare window = {lines['window ratio vs bare window']} (median of the runs "
        f"paired in turn {lines['window ratio vs bare window, median of paired runs']}; goal ≤ 1.05); "
        f"ours / NSIS = {lines['window ratio vs nsis']} (goal ≤ 0.75); "
        f"bare window / NSIS = {_ratio(figures.get('window', 'reference').median(), figures.get('window', 'nsis-crc.sample').median())}.",
        f"- Executable overhead: {overhead:,} bytes ({overhead / 1024:.1f} KB; goal ≤ 256 KB); what it is made "
        f"of, and what each measure saved, is below.",
        f"- Memory: {growth}.",
    ])


def many_goals(figures, many, lines):
    """The many-files installs against their goals, per file."""
    files = many.installed

    def per_file(c):
        m = figures.install(c, many).median()
        return f"{m / files:.2f} ms" if m is not None else "n/a"

    return (f"- Installation, many small files ({files:,} files, {many.bytes / MB:.1f} MB), cold: ours / verified "
            f"limit = {lines['install ratio vs verified limit, many files']} (paired "
            f"{lines['install ratio vs verified limit (many files), median of paired rounds']}; goal ≤ 1.10); "
            f"ours / NSIS with `CRCCheck off` = {lines['install ratio vs nsis nocrc, many files']} (paired "
            f"{lines['install ratio vs nsis nocrc (many files), median of paired rounds']}; goal below 1.00). "
            f"Per file: ours {per_file('ours')}, verified limit {per_file('limit-verified')}, limit "
            f"{per_file('limit')}, NSIS `CRCCheck off` {per_file('nsis-nocrc')}, `CopyFileA` {per_file('copy')}; "
            f"where ours' time goes per file, the profile below says.")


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
            f"(paired {lines['install ratio vs nsis nocrc (large), warm, median of paired rounds']}; goal ≤ 1.00); "
            f"ours / verified limit = {lines['install ratio vs verified limit (large), warm']} "
            f"(paired {lines['install ratio vs verified limit (large), warm, median of paired rounds']}; goal ≤ 1.10). "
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


def chart(bench: Path, figures, large, many, data_dir: Path):
    """results.png: time to first window; the large installs in both conditions; the
    many-files installs; ours' ratios paired by round. A contender without a figure
    (skipped, failed) is left out of its panel."""
    window, install, many_data, pairs = (data_dir / f"chart-{n}.dat" for n in ("window", "install", "many", "pairs"))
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
    with many_data.open("w") as out:
        for c in INSTALLERS:
            m = figures.install(c, many).median()
            if m is not None:
                out.write(f"{c}\t{m / 1000:.2f}\n")
    # One line per round: ours / limit and ours / NSIS `CRCCheck off`, large cold and warm,
    # and ours / verified limit, many files.
    columns = [dict(figures.paired("ours", b, large, condition)) for b in ("limit", "nsis-nocrc") for condition in CONDITIONS]
    columns.append(dict(figures.paired("ours", "limit-verified", many, "cold")))
    rounds = sorted(set().union(*columns), key=int)
    with pairs.open("w") as out:
        for r in rounds:
            out.write("\t".join([r, *(f"{c[r]:.3f}" if r in c else "NaN" for c in columns)]) + "\n")
    subprocess.run(["gnuplot", "-e",
                    f"window='{window}'; install='{install}'; many='{many_data}'; pairs='{pairs if rounds else ''}'; "
                    f"out='{bench / 'results.png'}'",
                    str(Path(__file__).parent / "chart.gp")], check=True)


def wine_version():
    try:
        return subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    except OSError:
        return "wine"


# Two builds of the same code, which must come out alike in every condition: ours and its
# bench build (the stamps add two clock reads to a few calls), the bare window and its own.
# How far apart their paired figures may be before the run is taken to measure the order.
SAME_CODE_TOLERANCE = 1.20
SHORT_SAME = {STAMPED: "ours' bench build", "ours": "ours", STAMPED_REFERENCE: "the bare window with stamps",
              "reference": "the bare window"}


def same_code_check(figures, sample, large, many):
    """[(pair, condition, median ratio, alike)]: each pair of builds of the same code in each
    condition where both ran, as the median of their ratios paired by round."""
    ours = f"{SHORT_SAME[STAMPED]} / {SHORT_SAME['ours']}"
    bare = f"{SHORT_SAME[STAMPED_REFERENCE]} / {SHORT_SAME['reference']}"
    conditions = [(ours, "first window, sample", figures.paired_windows(f"{STAMPED}.sample", "ours.sample"))]
    conditions += [(ours, f"install, {p.name}, {condition}", figures.paired(STAMPED, "ours", p, condition))
                   for p, condition in ((sample, "cold"), (large, "cold"), (large, "warm"), (many, "cold"))]
    conditions.append((bare, "first window", figures.paired_windows(STAMPED_REFERENCE, "reference")))
    checked = []
    for pair, condition, pairs in conditions:
        if pairs:
            ratio = statistics.median(r for _, r in pairs)
            checked.append((pair, condition, ratio, 1 / SAME_CODE_TOLERANCE <= ratio <= SAME_CODE_TOLERANCE))
    return checked


def same_code_table(checked):
    rows = ["| builds of the same code | condition | median of the paired ratios | alike |",
            "|---|---|---:|---|"]
    rows += [f"| {pair} | {condition} | {ratio:.2f} | {'yes' if alike else '**no**'} |"
             for pair, condition, ratio, alike in checked]
    return "\n".join(rows)


def orders_text(orders):
    """Each round's order: its blocks in turn, each with its steps as they ran."""
    return "\n".join(f"- round {name}: " + "; ".join(
        f"{condition}: " + ", ".join(label.split(".")[0] for label in labels) for condition, labels in order)
        for name, order in orders)


def cores():
    """The processors this run could use."""
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()


def write(bench: Path, figures, sample, large, many, rounds, warmup, many_rounds, window_repeats, load=None,
          orders=()):
    lines = ratios(figures, sample, large, many)
    checked = same_code_check(figures, sample, large, many)
    unlike = [f"{pair}, {condition}: {ratio:.2f}" for pair, condition, ratio, alike in checked if not alike]
    the_table = table(figures, sample, large)
    the_many = many_table(figures, many)
    the_pairs = paired_table(figures, large, many)
    scratch = scratch_line(figures, large)
    notes = sorted({f"{label}: {note}" for (kind, label), s in figures.series.items() for _, note in s.problems})
    entries = payloads.entry_names(sample.files)
    parts, overhead = size_breakdown.breakdown(sample.exe("ours"), sample.build / "setup" / "SetupPavix.map", entries)
    lean = (Path(__file__).parent / "lean-notes.md").read_text()
    install_notes = (Path(__file__).parent / "install-notes.md").read_text()
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    many_files = many.installed
    where_time_goes = "\n".join([
        "## Where the time goes",
        "",
        "The setup's bench build (`bench_setup_stamps.exe`: SetupPavix.exe's own objects and payload, linked with "
        "its own definitions of the stamp hooks that the code calls where it opens and closes a timed span, "
        "`base/StampHooks.h`, `bench/compare/SetupStamps.cpp`) and the bare window built with "
        "stamps run in every round beside the programs they stand for; SetupPavix.exe itself calls only empty hooks. "
        "They note, in a block of shared memory that the probe reads, the moments they reach and the time they "
        "spend in the calls an install makes per file. First window, in ms from process start; \"first paint "
        "done\" is the first moment after the show at which no window of the program waits to be painted:",
        "",
        window_stamps_table(figures),
        "",
        "The calls the bench build times on that way, until it waits for input (inclusive, medians):",
        "",
        window_calls_table(figures),
        "",
        "Installs, in ms from the click on \"&Next\" (the outer clock ends at the shortcut dialog):",
        "",
        install_stamps_table(figures, ((sample, "cold"), (large, "cold"), (large, "warm"), (many, "cold"))),
        "",
        "Per file, many files: the calls the bench build makes from the unpack's start on, in order of cost "
        "(inclusive: a call inside another counts in both; the wrapping adds two clock reads to each call):",
        "",
        profile_table(figures, many),
        "",
    ])
    md = "\n".join([
        "# SetupPavix.exe side by side with NSIS",
        "",
        f"Run of {when} by `scripts/bench compare`: {_count(rounds, 'measured round')} after "
        f"{_count(warmup, 'warm-up round')}, each in an order of its own (at the end), the many-files installs in the warm-up and the first "
        f"{_count(many_rounds, 'measured round')}; "
        f"times in milliseconds as median (min–max); {wine_version()} on a virtual display, {_count(cores(), 'core')}"
        + (f" (load average {load[0]:.1f} before the measurements, {load[1]:.1f} after)" if load else "")
        + ". "
        f"Payloads: the build's sample ({len(sample.files)} files, {sample.bytes / MB:.2f} MB), a large one "
        f"({len(large.files)} files, {large.bytes / MB:.1f} MB of pseudo-random bytes) and one of many small files "
        f"(the product's files and {many_files - 5:,} pages of 2–6 KB in ten subfolders of `help\\`, "
        f"{many.bytes / MB:.1f} MB). Overhead is the executable's "
        "size minus the payload's bytes. Ours is timed from the agreement's \"&Next\" to the shortcut dialog; "
        "the others from process start to exit, NSIS silently (`/S /D=`). First window: process start to the "
        f"first visible top-level window with a size, {_count(window_repeats, 'run')} of each program per round. "
        "Before each step its executable (and the copy's source "
        "folder) is read once, untimed, so that every contender starts with its files in the page cache. "
        "The large installs run in two conditions in the same rounds: cold, with the memory as the previous "
        "step left it (the measurement of earlier runs), and warm, where just before the clock starts a "
        "scratch file as large as the payload is written beside the target folders and deleted again, "
        "untimed, so that the install starts with page-cache memory recently used (below: why). The sample "
        "and many-files payloads run cold only. Peak memory is that of the cold install. Every program built "
        "from our code is finished after its link as the setup is (load configuration, read-only resources, "
        "checksum).",
        "",
        the_table,
        "",
        f"Many small files ({many_files:,} files):",
        "",
        the_many,
        "",
        "Two builds of the same code, paired within each round; a pair that is not alike (beyond "
        f"{SAME_CODE_TOLERANCE:.2f} either way) means the run measured where a step ran, not only its code:",
        "",
        same_code_table(checked),
        "",
        *([f"**Not alike: {'; '.join(unlike)}. The figures of this run are not to be compared.**", ""]
          if unlike else []),
        "Ratios of the large and many-files installs, paired within each round, beside the ratio of the medians "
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
        "![time to first window, large installs cold and warm, many files, ours' ratios by round](results.png)",
        "",
        "## Goals",
        "",
        goals(figures, sample, large, many, lines),
        "",
        where_time_goes,
        "## The order of the rounds",
        "",
        "Each round's blocks in turn, each with its steps as they ran, after an untimed run of one of them "
        "(the first-window steps by program):",
        "",
        orders_text(orders),
        "",
        install_notes,
        "## What the setup's executable is made of",
        "",
        f"SetupPavix.exe of the sample build, {sample.exe('ours').stat().st_size:,} bytes; from the linker's map "
        "and the resource directory.",
        "",
        size_breakdown.markdown(parts, overhead),
        "",
        "Our code by source file (code, constant data and unwind entries), largest first:",
        "",
        size_breakdown.files_markdown(size_breakdown.our_files(sample.build / "setup" / "SetupPavix.map")),
        "",
        lean,
    ])
    (bench / "results.md").write_text(md)
    chart(bench, figures, large, many, sample.build)
    print(the_table)
    print()
    print(the_many)
    print()
    print(the_pairs)
    print(scratch)
    print()
    print(same_code_table(checked))
    for u in unlike:
        print(f"compare: not alike: {u}")
    print()
    print(where_time_goes)
    for n in notes:
        print(f"- {n}")
    print(f"results: {bench / 'results.md'}, chart: {bench / 'results.png'}")
    for k, v in lines.items():
        print(f"{k}: {v}")
