"""Which third-party components the link map shows in the setup, with the facts of each:
every input the link pulled in is the setup's own code, lies in a folder that
scripts/bootstrap filled from a Debian source package, or is a file of an installed Debian
package; each of those must be declared in components.py. An input that is none of these,
or whose package is not declared, stops the build: its notice would be missing."""
import fnmatch
import os
import re
import urllib.parse
from dataclasses import dataclass, field

import components
import debian
import linkmap


class Unattributed(Exception):
    pass


@dataclass
class Linked:
    declared: components.Declared
    name: str
    version: str
    purl: str
    origin: str               # where it comes from, in words
    maintainer: str
    homepage: str
    source: str               # Debian source package and version
    notice_files: list        # [(label, path)]
    evidence: set = field(default_factory=set)   # linked files (archives and objects)


def attribute(map_text, build_dir, dep_roots):
    """[Linked] in the order of components.DECLARED (packages of one entry by name).
    dep_roots: {Declared.dep: folder}."""
    kept = linkmap.kept_sections(map_text)
    found = {}
    foreign = {}
    problems = []
    for name in linkmap.pulled_inputs(map_text):
        path = os.path.normpath(os.path.join(build_dir, linkmap.archive_of(name)))
        if _is_own(path, build_dir):
            for declared in components.DECLARED:
                if declared.sections and any(re.search(declared.sections, s) for s in kept.get(name, ())):
                    _from_dep(found, declared, dep_roots).evidence.add(os.path.relpath(
                        os.path.join(build_dir, name), build_dir))
            continue
        dep = next((d for d in components.DECLARED
                    if d.dep and d.dep in dep_roots and _is_under(path, dep_roots[d.dep])), None)
        if dep:
            root = dep_roots[dep.dep]
            _from_dep(found, dep, dep_roots).evidence.add(
                os.path.join(os.path.basename(os.path.normpath(root)), os.path.relpath(path, root)))
            continue
        foreign.setdefault(path, []).append(name)

    owners = debian.owners(sorted(foreign))
    for path, names in foreign.items():
        package = owners.get(path)
        if not package:
            problems.append("%s: not the setup's own code, not in a folder of a declared component and in no "
                            "installed Debian package" % names[0])
            continue
        declared = next((d for d in components.DECLARED if any(fnmatch.fnmatch(package, p) for p in d.packages)), None)
        if not declared:
            problems.append("%s: from the Debian package %s, which cmake/release/components.py does not declare "
                            "(its licence and notice files)" % (names[0], package))
            continue
        if package not in found:
            found[package] = _from_package(declared, package)
        found[package].evidence.add(path)
    if problems:
        raise Unattributed("the setup links code that the release's notices would leave out:\n  "
                           + "\n  ".join(problems))
    order = {d: i for i, d in enumerate(components.DECLARED)}
    linked = sorted(found.values(), key=lambda c: (order[c.declared], c.name))
    for component in linked:
        for label, path in component.notice_files:
            if not os.path.isfile(path):
                raise Unattributed("%s: its notice file %s is missing" % (component.name, path))
    return linked


def statements(linked):
    """The sentences that the components' licences want in the documentation, taken from
    their files."""
    found = []
    for component in linked:
        if not component.declared.statement:
            continue
        file_name, pattern = component.declared.statement
        path = dict((label, p) for label, p in component.notice_files).get(file_name)
        with open(path, encoding="utf-8") as f:
            match = re.search(pattern, f.read(), re.DOTALL)
        if not match:
            raise Unattributed("%s: %s no longer holds the statement its licence asks for; check the file"
                               % (component.name, path))
        found.append(" ".join(match.group(1).split()))
    return found


def purl(name, version, arch):
    return "pkg:deb/debian/%s@%s?arch=%s" % (name, urllib.parse.quote(version, safe=":"), arch)


def _is_own(path, build_dir):
    relative = os.path.relpath(path, build_dir)
    return not relative.startswith("..") and relative.split(os.sep)[0] in components.OWN_FOLDERS


def _is_under(path, root):
    return not os.path.relpath(path, os.path.normpath(root)).startswith("..")


def _from_dep(found, declared, dep_roots):
    if declared.dep in found:
        return found[declared.dep]
    root = dep_roots.get(declared.dep)
    if not root:
        raise Unattributed("the link shows %s, but the build named no folder for it" % declared.dep)
    facts = os.path.join(root, "source")
    dsc = debian.dsc_fields(os.path.join(facts, "source.dsc"))
    found[declared.dep] = Linked(
        declared=declared, name=dsc["Source"], version=dsc["Version"],
        purl=purl(dsc["Source"], dsc["Version"], "source"),
        origin="Debian source package %s %s, built with the setup" % (dsc["Source"], dsc["Version"]),
        maintainer=dsc["Maintainer"], homepage=dsc.get("Homepage", ""),
        source="%s %s" % (dsc["Source"], dsc["Version"]),
        notice_files=[(f if f != "copyright" else "debian/copyright", os.path.join(facts, f))
                      for f in declared.notice_files])
    return found[declared.dep]


def _from_package(declared, package):
    facts = debian.package(package)
    return Linked(
        declared=declared, name=package, version=facts["Version"],
        purl=purl(package, facts["Version"], facts["Architecture"]),
        origin="Debian package %s %s (%s), from the source package %s %s" % (
            package, facts["Version"], facts["Architecture"], facts["source:Package"], facts["source:Version"]),
        maintainer=facts["Maintainer"], homepage=facts["Homepage"],
        source="%s %s" % (facts["source:Package"], facts["source:Version"]),
        notice_files=[(f, debian.doc_file(package, f)) for f in declared.notice_files])
