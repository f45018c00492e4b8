#!/usr/bin/python3
"""The release files name the versions the setup was linked with, not those installed when
they are written. A copy of dpkg's database in which every package the setup links from is
upgraded (a higher version; dpkg-query reads the copy through DPKG_ADMINDIR) stands for a
toolchain upgraded after the link:
- the build's writer, run as the build runs it, then writes the build's files byte for
  byte: the setup was not linked again, so nothing it claims may change;
- a link under the upgraded packages records the new versions, and the files written from
  that record name them (source packages built by scripts/bootstrap keep theirs).

usage: check_link_facts.py NOTICES SBOM WORK_DIR -- RECORD ARGS... -- WRITER ARGS...
       (the build's record and writer commands; the writer's names the link's facts)"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from release_steps import arguments, report, same_as_build  # noqa: E402

UPGRADE = "+upgraded1"


def upgraded_database(facts_path, folder):
    """A dpkg database beside the real one in which the linked packages are upgraded."""
    with open(facts_path, encoding="utf-8") as f:
        packages = json.load(f)["packages"]
    real = os.environ.get("DPKG_ADMINDIR", "/var/lib/dpkg")
    os.makedirs(os.path.join(folder, "updates"))
    os.symlink(os.path.join(real, "info"), os.path.join(folder, "info"))
    with open(os.path.join(real, "status"), encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    for i, paragraph in enumerate(paragraphs):
        name = re.search(r"^Package: (\S+)$", paragraph, re.M)
        if name and name.group(1) in packages:
            paragraphs[i] = re.sub(r"^(Version: .*)$", r"\1" + UPGRADE, paragraph, count=1, flags=re.M)
    with open(os.path.join(folder, "status"), "w", encoding="utf-8") as f:
        f.write("\n\n".join(paragraphs))
    return {name: fields["Version"] + UPGRADE for name, fields in packages.items()}


def upgrade_seen(env, versions):
    """Whether dpkg-query answers from the copy: else the cases below would prove nothing."""
    for name, version in versions.items():
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], env=env, capture_output=True, text=True)
        if result.stdout != version:
            return ["dpkg-query under the upgraded database says %s %r, not %r" % (name, result.stdout, version)]
    return []


def not_linked_again(out, built, versions):
    return [e + ", though the setup was not linked again" for e in same_as_build(out, built)]


def linked_again(out, built, versions):
    with open(os.path.join(out, "sbom.json"), encoding="utf-8") as f:
        libraries = {c["name"]: c for c in json.load(f)["components"] if c["type"] == "library"}
    with open(built[1], encoding="utf-8") as f:
        before = {c["name"]: c["version"] for c in json.load(f)["components"] if c["type"] == "library"}
    with open(os.path.join(out, "notices.txt"), encoding="utf-8") as f:
        notices = f.read()
    errors = []
    for name, component in libraries.items():
        expected = versions.get(name, before.get(name))
        if component["version"] != expected or "@" + expected.replace("+", "%2B") not in component["purl"]:
            errors.append("%s: version %s (%s), the link's was %s" % (name, component["version"], component["purl"],
                                                                      expected))
        if "%s %s (" % (name, expected) not in notices:
            errors.append("%s: the notices do not name version %s" % (name, expected))
    if sorted(libraries) != sorted(before):
        errors.append("components %s, the build's %s" % (sorted(libraries), sorted(before)))
    return errors


# (case, linked again under the upgraded packages, check)
CASES = [
    ("packages upgraded, the setup not linked again", False, not_linked_again),
    ("linked again after the upgrade", True, linked_again),
]


def main(notices, sbom, work, record_command, writer_command):
    shutil.rmtree(work, ignore_errors=True)
    facts = writer_command[writer_command.index("--facts") + 1]
    env = dict(os.environ, DPKG_ADMINDIR=os.path.join(work, "dpkg"))
    versions = upgraded_database(facts, env["DPKG_ADMINDIR"])
    errors = upgrade_seen(env, versions) if versions else ["the link's facts name no Debian package"]
    for name, link_again, check in CASES if not errors else ():
        out = os.path.join(work, re.sub(r"\W+", "-", name))
        os.makedirs(out)
        command = list(writer_command)
        if link_again:
            command += ["--facts", os.path.join(out, "link-facts.json")]
            recorded = subprocess.run(record_command + ["--out", command[-1]], env=env, capture_output=True, text=True)
            if recorded.returncode:
                errors.append("%s: recording failed: %s" % (name, recorded.stderr.strip()))
                continue
        command += ["--notices", os.path.join(out, "notices.txt"), "--sbom", os.path.join(out, "sbom.json")]
        result = subprocess.run(command, env=env, capture_output=True, text=True)
        found = ["failed: " + result.stderr.strip()] if result.returncode else check(out, (notices, sbom), versions)
        errors += ["%s: %s" % (name, e) for e in found]
    return report(errors, "%d packages upgraded after the link, %d cases" % (len(versions), len(CASES)), work)


if __name__ == "__main__":
    sys.exit(main(*arguments(__doc__)))
