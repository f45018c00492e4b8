#!/usr/bin/python3
"""Records, as the last step of the setup's link, what this machine says about the inputs
that link took (link_facts.py): the package of each, its version and its notice texts. The
release files are written from this record, so they keep describing the linked bytes when
a package is upgraded afterwards and nothing links the setup again. On failure no record
is left, and the next build links the setup again.

usage: record_link.py --map MAP --build-dir DIR --compiled-in COMPILED [--dep NAME=FOLDER]... --out LINK_FACTS
       (COMPILED: the build's compiled-components.txt)"""
import argparse
import os
import sys

# Nothing written into the source tree: no byte-code caches beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import link_facts  # noqa: E402


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    for option in ("--map", "--build-dir", "--compiled-in", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--dep", action="append", default=[])
    args = parser.parse_args()
    if os.path.exists(args.out):
        os.remove(args.out)
    try:
        facts = link_facts.record(args.map, args.build_dir, dict(d.split("=", 1) for d in args.dep),
                                  args.compiled_in)
    except (OSError, LookupError, ValueError) as e:
        sys.exit("record_link: %s" % e)
    link_facts.write(args.out, facts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
