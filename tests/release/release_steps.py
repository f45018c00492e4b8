"""What the tests that run the build's release-file steps again share: their command line
(the build's files, a work folder, then the record and the writer commands as the build
runs them), the comparison with the build's own files and the report."""
import os
import shutil
import sys


def arguments(doc):
    """(NOTICES, SBOM, WORK_DIR, record command, writer command) from
    NOTICES SBOM WORK_DIR -- RECORD ARGS... -- WRITER ARGS..."""
    args = sys.argv[1:]
    if len(args) < 6 or args[3] != "--" or "--" not in args[4:]:
        sys.exit(doc)
    split = args.index("--", 4)
    return (*args[:3], args[4:split], args[split + 1:])


def same_as_build(out, built):
    """Differences of the files written into `out` from the build's (NOTICES, SBOM)."""
    errors = []
    for made, original in (("notices.txt", built[0]), ("sbom.json", built[1])):
        with open(os.path.join(out, made), "rb") as a, open(original, "rb") as b:
            if a.read() != b.read():
                errors.append("%s differs from the build's %s" % (made, os.path.basename(original)))
    return errors


def report(errors, summary, work):
    """Prints the failures and the summary; the work folder stays for a look when any failed."""
    for e in errors:
        print("FAIL:", e)
    print("%s: %s" % (summary, "FAILED" if errors else "ok"))
    if not errors:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if errors else 0
