"""Which third-party components the link map shows in the setup, with the facts of each as
the link recorded them (link_facts.py): every input the link pulled in is the setup's own
code, an object of ours that the build records as compiling a declared header-only component, lies in a folder
that scripts/bootstrap filled from a Debian source package, or is a file of an installed
Debian package; each of those must be declared in components.py. An input that is none of
these, or whose package is not declared, stops the build: its notice would be missing. So
does a declared component that the setup always links and the map does not show."""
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
    notice_files: list        # [(label, text)]
    evidence: set = field(default_factory=set)   # linked files (archives and objects)


def attribute(map_text, build_dir, dep_roots, facts):
    """[Linked] in the order of components.DECLARED (packages of one entry by name).
    dep_roots: {Declared.dep: folder}; facts: the link's LinkFacts."""
    found = {}
    foreign = {}
    problems = []
    for declared in components.DECLARED:
        for name in facts.compiled_in(declared.dep) if declared.compiled_in else ():
            _from_dep(found, declared, dep_roots, facts).evidence.add(
                os.path.relpath(os.path.join(build_dir, name), build_dir))
    for name in linkmap.pulled_inputs(map_text):
        path = os.path.normpath(os.path.join(build_dir, linkmap.archive_of(name)))
        if _is_own(path, build_dir):
            continue
        dep = next((d for d in components.DECLARED
                    if d.dep and d.dep in dep_roots and _is_under(path, dep_roots[d.dep])), None)
        if dep:
            root = dep_roots[dep.dep]
            _from_dep(found, dep, dep_roots, facts).evidence.add(
                os.path.join(os.path.basename(os.path.normpath(root)), os.path.relpath(path, root)))
            continue
        foreign.setdefault(path, []).append(name)

    owners = facts.owners(sorted(foreign))
    for path, names in foreign.items():
        package = owners.get(path)
        if not package:
            problems.append("%s: not the setup's own code, not in a folder of a declared component and in no "
                            "installed Debian package" % names[0])
            continue
        declared = next((d for d in components.DECLARED if any(fnmatch.fnmatch(package, p) for p in d.packages)), None)
        if not declared:
            problems.append("%s: from the Debian package %s, which host/release/components.py does not declare "
                            "(its licence and notice files)" % (names[0], package))
            continue
        if package not in found:
            found[package] = _from_package(declared, package, facts)
        found[package].evidence.add(path)
    seen = {c.declared for c in found.values()}
    for declared in components.DECLARED:
        if declared.always and declared not in seen:
            problems.append("%s: the setup always links it, but the link map shows nothing recognised as it (%s)"
                            % (declared.name, _recognised_by(declared)))
    if problems:
        raise Unattributed("the setup links code that the release's notices would leave out:\n  "
                           + "\n  ".join(problems))
    order = {d: i for i, d in enumerate(components.DECLARED)}
    return sorted(found.values(), key=lambda c: (order[c.declared], c.name))


def statements(linked):
    """The sentences that the components' licences want in the documentation, taken from
    their files."""
    found = []
    for component in linked:
        if not component.declared.statement:
            continue
        file_name, pattern = component.declared.statement
        text = dict(component.notice_files).get(file_name, "")
        match = re.search(pattern, text, re.DOTALL)
        if not match:
            raise Unattributed("%s: %s no longer holds the statement its licence asks for; check the file"
                               % (component.name, file_name))
        found.append(" ".join(match.group(1).split()))
    return found


def purl(name, version, arch):
    return "pkg:deb/debian/%s@%s?arch=%s" % (name, urllib.parse.quote(version, safe=":"), arch)


def _is_own(path, build_dir):
    relative = os.path.relpath(path, build_dir)
    return not relative.startswith("..") and relative.split(os.sep)[0] in components.OWN_FOLDERS


def _is_under(path, root):
    return not os.path.relpath(path, os.path.normpath(root)).startswith("..")


def _recognised_by(declared):
    if declared.compiled_in:
        return "objects the build records as compiling it: compiles_component(%s) in CMake" % declared.dep
    if declared.dep:
        return "files of its folder"
    return "files of the Debian packages " + ", ".join(declared.packages)


def _notice_files(declared, facts, folder_of):
    files = []
    for file_name in declared.notice_files:
        path = folder_of(file_name)
        if not facts.has_text(path):
            raise Unattributed("%s: its notice file %s is missing (or was when the setup was linked)"
                               % (declared.name, path))
        files.append((file_name, facts.text(path)))
    return files


def _from_dep(found, declared, dep_roots, facts):
    if declared.dep in found:
        return found[declared.dep]
    root = dep_roots.get(declared.dep)
    if not root:
        raise Unattributed("the link shows %s, but the build named no folder for it" % declared.dep)
    folder = os.path.join(root, "source")
    dsc_path = os.path.join(folder, "source.dsc")
    if not facts.has_text(dsc_path):
        raise Unattributed("%s: %s is missing (or was when the setup was linked)" % (declared.name, dsc_path))
    dsc = debian.dsc_fields(facts.text(dsc_path), dsc_path)
    found[declared.dep] = Linked(
        declared=declared, name=dsc["Source"], version=dsc["Version"],
        purl=purl(dsc["Source"], dsc["Version"], "source"),
        origin="Debian source package %s %s, built with the setup" % (dsc["Source"], dsc["Version"]),
        maintainer=dsc["Maintainer"], homepage=dsc.get("Homepage", ""),
        source="%s %s" % (dsc["Source"], dsc["Version"]),
        notice_files=[(f if f != "copyright" else "debian/copyright", text)
                      for f, text in _notice_files(declared, facts, lambda f: os.path.join(folder, f))])
    return found[declared.dep]


def _from_package(declared, package, facts):
    fields = facts.package(package)
    return Linked(
        declared=declared, name=package, version=fields["Version"],
        purl=purl(package, fields["Version"], fields["Architecture"]),
        origin="Debian package %s %s (%s), from the source package %s %s" % (
            package, fields["Version"], fields["Architecture"], fields["source:Package"], fields["source:Version"]),
        maintainer=fields["Maintainer"], homepage=fields["Homepage"],
        source="%s %s" % (fields["source:Package"], fields["source:Version"]),
        notice_files=_notice_files(declared, facts, lambda f: debian.doc_file(package, f)))
