#!/usr/bin/python3
"""Writes what a publisher ships beside the setup, from the facts of its build: the
third-party notices and the CycloneDX bill of materials. Run by the build after the
setup's link (and signing, which it follows); it reads the finished file, never writes it.
Versions and notice texts come from the facts the link recorded (record_link.py), not from
the machine as it is now.

usage: write_release_files.py --setup EXE --file-version VERSION --map MAP --facts LINK_FACTS
         --build-dir DIR --payload-dir DIR [--dep NAME=FOLDER]... [--source-date-epoch SECONDS]
         --notices OUT --sbom OUT"""
import argparse
import os
import sys

# Nothing written into the source tree: no byte-code caches beside the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import attribution  # noqa: E402
import carried  # noqa: E402
import link_facts  # noqa: E402
import notices  # noqa: E402
import sbom  # noqa: E402


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    for option in ("--setup", "--file-version", "--map", "--facts", "--build-dir", "--payload-dir", "--notices", "--sbom"):
        parser.add_argument(option, required=True)
    parser.add_argument("--dep", action="append", default=[])
    parser.add_argument("--source-date-epoch", default="")
    args = parser.parse_args()

    with open(args.map, encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    try:
        facts = link_facts.LinkFacts(args.facts, args.map)
        linked = attribution.attribute(map_text, args.build_dir, dict(d.split("=", 1) for d in args.dep), facts)
        statements = attribution.statements(linked)
    except (link_facts.Stale, attribution.Unattributed) as e:
        sys.exit("write_release_files: %s" % e)
    version, files = carried.payload(args.payload_dir)
    name = os.path.splitext(os.path.basename(args.setup))[0]
    notices.write(args.notices, name, version, linked, statements)
    sbom.write(args.sbom, sbom.document(args.setup, name, version, args.file_version, linked, files,
                                           args.source_date_epoch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
