"""Facts from Debian: which installed package owns a file and what dpkg records of it, and
what a source package's .dsc says (kept by scripts/bootstrap beside what it built). dpkg
is asked through dpkg-query, which reads the package database named by DPKG_ADMINDIR when
that is set (the tests give it a changed copy)."""
import os
import subprocess

_FIELDS = ("Package", "Version", "Architecture", "source:Package", "source:Version", "Maintainer", "Homepage")


def owners(paths):
    """{path: installed package that owns it} for those of the paths that dpkg knows (as
    given, normalised, or with symbolic links resolved)."""
    candidates = {}
    for path in paths:
        for candidate in (os.path.normpath(path), os.path.realpath(path)):
            candidates.setdefault(candidate, path)
    if not candidates:
        return {}
    # One query for all: dpkg-query names the owner of each path it knows and fails for the rest.
    result = subprocess.run(["dpkg-query", "-S", *candidates], capture_output=True, text=True)
    found = {}
    for line in result.stdout.splitlines():
        package, _, owned = line.partition(": ")
        if owned in candidates and not line.startswith("diversion "):
            found.setdefault(candidates[owned], package.split(",")[0].split(":")[0].strip())
    return found


def package(name):
    """What dpkg records of an installed package: {field: value} for _FIELDS."""
    result = subprocess.run(["dpkg-query", "-W", "-f=" + "\t".join("${%s}" % f for f in _FIELDS), name],
                            capture_output=True, text=True)
    if result.returncode or "\t" not in result.stdout:
        raise LookupError("dpkg knows no installed package %s: %s" % (name, result.stderr.strip()))
    return dict(zip(_FIELDS, result.stdout.split("\t")))


def doc_file(name, file_name="copyright"):
    """A package's file in its documentation folder (its copyright file by default)."""
    return os.path.join("/usr/share/doc", name, file_name)


def dsc_fields(text, where):
    """The fields of a .dsc file's text (its first paragraph; a clear-signed one's signature
    aside); where names the file in errors."""
    fields, key = {}, None
    lines = text.splitlines()
    if lines and lines[0].startswith("-----BEGIN PGP SIGNED MESSAGE"):
        lines = lines[lines.index("") + 1:]
    for line in lines:
        if not line.strip() or line.startswith("-----BEGIN PGP SIGNATURE"):
            if fields:
                break
            continue
        if line[0].isspace() and key:
            fields[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    for needed in ("Source", "Version", "Maintainer"):
        if needed not in fields:
            raise ValueError("%s: no %s field; not a source package's .dsc" % (where, needed))
    return fields
