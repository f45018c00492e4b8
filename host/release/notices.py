"""THIRD-PARTY-NOTICES.txt: for each component linked into the setup, what it is, where it
comes from, its licence and the full text of its copyright and licence files, as the
Debian packages and source packages held them when the setup was linked. CR LF line ends,
for Windows."""
import hashlib
import os

RULE = "=" * 78


def write(path, setup_name, version, linked, statements):
    out = []
    out += ["Third-party notices of %s %s" % (setup_name, version), "",
            "%s contains code of the components below, linked into it statically by its build." % setup_name,
            "Their licences ask that their copyright notices and licence terms go with every copy",
            "of the program in binary form: ship this file with it.", ""]
    out += statements
    out += ["", "Components:"]
    for number, component in enumerate(linked, 1):
        out.append("  %d. %s %s (%s)" % (number, component.name, component.version, component.declared.licence))
    seen = {}
    for number, component in enumerate(linked, 1):
        out += ["", RULE, "%d. %s %s" % (number, component.name, component.version), RULE,
                "What the setup uses: " + component.declared.what,
                "From: " + component.origin,
                "Maintainer: " + component.maintainer]
        if component.homepage:
            out.append("Home page: " + component.homepage)
        out += ["Licence (SPDX): " + component.declared.licence,
                "Linked files: " + ", ".join(sorted({os.path.basename(e) for e in component.evidence}))]
        for label, text in component.notice_files:
            digest = hashlib.sha256(text.encode()).hexdigest()
            out += ["", "----- %s of %s -----" % (label, component.name)]
            if digest in seen:
                out.append("(the same text as %s above)" % seen[digest])
                continue
            seen[digest] = "the %s of %s" % (label, component.name)
            out += text.rstrip("\n").split("\n")
    with open(path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")
