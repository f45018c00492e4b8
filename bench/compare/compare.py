"""scripts/bench compare: SetupPavix.exe side by side with NSIS installers, the bare
limit program (with and without the digest check) and CopyFileA, on the build's sample
payload, a large one and one of many small files, all under Wine on a virtual display; the
large installs run in two conditions, as the previous step left the memory (cold) and right
after a scratch write (warm). The setup's bench build (stamps inside it) and the bare
window's run beside them, so that the report says where their time goes. Prints the
table, writes bench/results.md and results.png."""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
from pathlib import Path

import nsis
import payloads
import report

ROOT = Path(__file__).resolve().parents[2]
# The start of the round names whose steps the report leaves out.
WARMUP = "w"
WINDOWS_TARGETS = ["SetupPavix", "bench_setup_stamps", "bench_limit", "bench_copy_floor", "bench_reference_window",
                   "bench_reference_window_stamps", "bench_probe"]


def winpath(path: Path) -> str:
    return "Z:" + str(path.resolve()).replace("/", "\\")


def built_with_other_compiler(build_dir: Path) -> bool:
    """Whether `build_dir` was configured with a compiler other than the toolchain file's
    (the posix-threads one of earlier versions). CMake would then start its cache afresh
    by itself and lose the build's PAYLOAD_DIR, so the folder is made again instead."""
    toolchain = (ROOT / "cmake" / "mingw-w64-x86_64.cmake").read_text()
    compiler = re.search(r"set\(CMAKE_CXX_COMPILER \$\{TOOLCHAIN_PREFIX\}(\S+)\)", toolchain).group(1)
    recorded = [f.read_text() for f in build_dir.glob("CMakeFiles/*/CMakeCXXCompiler.cmake")]
    return not any(f'{compiler}")' in text for text in recorded)


def build(build_dir: Path, payload_dir: Path | None):
    """A build of the project whose setup and limit program carry `payload_dir` (or the
    sample payload), with the link map for the size breakdown."""
    if (build_dir / "CMakeCache.txt").exists() and built_with_other_compiler(build_dir):
        shutil.rmtree(build_dir)
    if not (build_dir / "CMakeCache.txt").exists():
        configure = ["cmake", "--preset", "windows", "-B", str(build_dir)]
        if payload_dir:
            configure.append(f"-DPAYLOAD_DIR={payload_dir}")
        subprocess.run(configure, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    print(f"compare: building {build_dir}", flush=True)
    subprocess.run(["cmake", "--build", str(build_dir), "-j2", "--target", *WINDOWS_TARGETS],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def check_finished(exe: Path):
    """Stops the run unless `exe` was finished after its link as the setup is (finish_image):
    a resource section, where it has one, that is not writable, and a load configuration the
    header points at. Wine treats a writable resource section differently, so an unfinished
    contender would not compare like for like."""
    import pefile  # Debian's python3-pefile

    pe = pefile.PE(str(exe), fast_load=True)
    for section in pe.sections:
        if section.Name.rstrip(b"\0") == b".rsrc" and section.Characteristics & 0x80000000:
            sys.exit(f"compare: {exe} has a writable resource section: not finished like the setup")
    config = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG"]]
    if not config.VirtualAddress:
        sys.exit(f"compare: {exe} has no load configuration: not finished like the setup")


class Payload:
    def __init__(self, name, build_dir: Path, folder: Path):
        self.name, self.build, self.folder = name, build_dir, folder
        self.files = payloads.listed_files(folder)
        self.installed = payloads.installed_count(self.files)
        self.bytes = payloads.payload_bytes(folder)
        self.nsis = {v: nsis.ensure_installer(v, folder, self.files, build_dir / "nsis") for v in nsis.VARIANTS}

    def exe(self, contender) -> Path | None:
        if contender == "ours":
            return self.build / "setup" / "SetupPavix.exe"
        if contender == report.STAMPED:
            return self.build / "bench" / "compare" / "bench_setup_stamps.exe"
        if contender in ("limit", "limit-verified"):
            return self.build / "bench" / "compare" / "bench_limit.exe"
        return self.nsis.get(contender)

    def install_step(self, contender, warm=False):
        """(kind, label, exe, args, scratch bytes): in the warm condition the step writes and
        deletes a scratch file as large as the payload just before its clock starts."""
        label = f"{contender}.{self.name}" + (report.WARM if warm else "")
        scratch = self.bytes if warm else 0
        if contender in ("ours", report.STAMPED):
            return ("ours-install", label, winpath(self.exe(contender)), [], scratch)
        if contender in ("limit", "limit-verified"):
            verify = ["--verify"] if contender == "limit-verified" else []
            return ("install", label, winpath(self.exe(contender)), [*verify, "{target}"], scratch)
        if contender == "copy":
            copier = self.build / "bench" / "compare" / "bench_copy_floor.exe"
            return ("install", label, winpath(copier), [winpath(self.folder), "{target}"], scratch)
        # NSIS takes /D= last and unquoted.
        return ("install", label, winpath(self.exe(contender)), ["/S", "/D={target}"], scratch)


def plan(sample: Payload, large: Payload, many: Payload, rounds: int, warmup: int, many_rounds: int,
         window_repeats: int):
    """(plan text, [(round, order)]). Each round runs the conditions as blocks: the
    first-window steps, the sample's installs, the large ones cold, the large ones warm
    and, in the warm-up rounds and the first `many_rounds` measured ones, the many-files
    installs (they take seconds each). The blocks' order and the order within each block
    are drawn afresh each round (seeded by the round, so a plan can be made again), and
    each block starts with an untimed run of one of its own steps: every timed step follows
    a step of its own condition, and none keeps the same neighbours from round to round,
    where its figure would measure its place as much as its code. The warm condition is run
    for the large payload only, whose swings it is about. The bench builds with stamps run
    beside the contenders they stand for. The first-window steps take a few hundred
    milliseconds and differ by tens from run to run, so each round runs them
    `window_repeats` times."""
    compare = sample.build / "bench" / "compare"
    reference = compare / "bench_reference_window.exe"
    stamped_reference = compare / "bench_reference_window_stamps.exe"
    windows = [("window", "reference", winpath(reference), [], 0),
               ("window", report.STAMPED_REFERENCE, winpath(stamped_reference), [], 0)]
    windows += [("window", f"{c}.sample", winpath(sample.exe(c)), [], 0)
                for c in ["ours", report.STAMPED, *nsis.VARIANTS]]
    blocks = {
        "window": windows * window_repeats,
        "sample": [sample.install_step(c) for c in report.RUN_INSTALLERS],
        "large": [large.install_step(c) for c in report.RUN_INSTALLERS],
        "large.warm": [large.install_step(c, warm=True) for c in report.RUN_INSTALLERS],
    }
    many_steps = [many.install_step(c) for c in report.RUN_INSTALLERS]
    lines = [f"target-root\t{winpath(large.build / 'targets')}"]
    orders = []
    for r in range(warmup + rounds):
        name = f"{WARMUP}{r + 1}" if r < warmup else str(r - warmup + 1)
        chosen = random.Random(f"round {name}")
        todays = dict(blocks, **({"many": many_steps} if r < warmup + many_rounds else {}))
        order = []
        for condition in chosen.sample(sorted(todays), len(todays)):
            steps = chosen.sample(todays[condition], len(todays[condition]))
            # Untimed: a name the report leaves out, as it does the warm-up rounds'.
            lead = chosen.choice(steps)
            for (kind, label, exe, args, scratch), round_name in [(lead, f"{WARMUP}lead-{name}"),
                                                                   *((step, name) for step in steps)]:
                lines.append("\t".join([kind, label, round_name, str(scratch), exe, *args]))
            order.append((condition, [label for _, label, *_ in steps]))
        orders.append((name, order))
    return "\n".join(lines) + "\n", orders


def print_orders(orders):
    """Each round's order as it runs: its blocks, each with its steps (the untimed lead-in
    first, not shown)."""
    for name, order in orders:
        print(f"compare: round {name}: " + " | ".join(
            f"{condition}: " + ", ".join(label.split(".")[0] for label in labels) for condition, labels in order),
            flush=True)


def main():
    parser = argparse.ArgumentParser(prog="scripts/bench compare")
    parser.add_argument("--rounds", type=int, default=5, help="measured rounds (default 5)")
    parser.add_argument("--warmup", type=int, default=1, help="rounds run first and not counted (default 1)")
    parser.add_argument("--large-mb", type=int, default=528, help="size of the large payload (default 528 MB)")
    parser.add_argument("--many-files", type=int, default=5000,
                        help="small files of the many-files payload, beside the product's own (default 5000)")
    parser.add_argument("--many-rounds", type=int, default=3,
                        help="measured rounds that include the many-files installs (default 3)")
    parser.add_argument("--window-repeats", type=int, default=3,
                        help="runs of each first-window step per round (default 3)")
    parser.add_argument("--work", type=Path, default=ROOT / "build-bench",
                        help="where payloads, builds and installers are kept (default build-bench/)")
    args = parser.parse_args()
    if args.large_mb < 500:
        parser.error("the large payload has at least 500 MB")
    if args.many_files < 1:
        parser.error("the many-files payload has at least one small file")
    many_rounds = max(0, min(args.many_rounds, args.rounds))
    if args.window_repeats < 1:
        parser.error("each first-window step runs at least once per round")

    work = args.work.resolve()
    large_folder = payloads.ensure_large(work / "large-payload", args.large_mb)
    many_folder = payloads.ensure_many(work / "many-payload", args.many_files)
    build(work / "sample", None)
    build(work / "large", large_folder)
    build(work / "many", many_folder)
    sample = Payload("sample", work / "sample", work / "sample" / "sample-payload")
    large = Payload("large", work / "large", large_folder)
    many = Payload("many", work / "many", many_folder)
    for payload in (sample, large, many):
        for contender in ("ours", report.STAMPED, "limit"):
            check_finished(payload.exe(contender))
        check_finished(payload.build / "bench" / "compare" / "bench_copy_floor.exe")
    for reference in ("bench_reference_window.exe", "bench_reference_window_stamps.exe"):
        check_finished(sample.build / "bench" / "compare" / reference)
    # Freshly linked executables and installers of half a gigabyte: written back before the
    # measurements rather than during the first ones.
    os.sync()

    plan_file, results_file = work / "plan.txt", work / "results.txt"
    plan_text, orders = plan(sample, large, many, args.rounds, args.warmup, many_rounds, args.window_repeats)
    plan_file.write_text(plan_text)
    print_orders(orders)
    load_before = os.getloadavg()[0]
    probe = sample.build / "bench" / "compare" / "bench_probe.exe"
    print(f"compare: {args.warmup} warm-up and {args.rounds} measured rounds under Wine, the many-files installs "
          f"in the warm-up and {many_rounds} measured", flush=True)
    # A Wine prefix of its own: no test's Wine session shares the wineserver with the
    # measurements, and the locale values that our setup writes stay out of the tests' prefix.
    env = dict(os.environ)
    env.setdefault("WINEPREFIX_OVERRIDE", str(work / "wineprefix"))
    session = subprocess.run(
        [str(ROOT / "scripts" / "ui-session"), "--timeout", str(900 * (args.rounds + args.warmup) + 600),
         "--", str(probe), str(plan_file), str(results_file)], cwd=ROOT, env=env)
    if session.returncode != 0:
        sys.exit(f"compare: the measuring run failed (status {session.returncode})")

    figures = report.Figures.read(results_file, warmup_prefix=WARMUP)
    report.write(ROOT / "bench", figures, sample, large, many, args.rounds, args.warmup, many_rounds,
                 args.window_repeats, (load_before, os.getloadavg()[0]), orders)


if __name__ == "__main__":
    main()
