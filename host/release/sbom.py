"""The CycloneDX 1.6 bill of materials of the setup (JSON): the setup as the main component
(its version from the file list, the file version of its version block, the SHA-256 of the
finished file), every component linked
into it with its Debian version, package URL, licence and supplier, and every payload file
it carries, as carried (its list line, size and SHA-256), with the name the install gives
it in the target folder or why the install does not leave it there. The same inputs give
the same bytes: a time stamp only from SOURCE_DATE_EPOCH, and a serial number derived from
the content."""
import datetime
import hashlib
import json
import os
import re
import uuid

PROPERTY = "pavix-setup:"


def document(setup_path, setup_name, version, file_version, linked, files, source_date_epoch=""):
    """version: the product's (the file list's last line); file_version: the setup's own, which
    Windows shows in the file's properties; files: [carried.Carried] of the payload."""
    main = {
        "type": "application",
        "bom-ref": setup_name,
        "name": setup_name,
        "version": version,
        "description": "Single-file Windows setup program; carries the files listed below and installs each "
                       "under the name its %sinstalled-as property gives (none: not left installed)" % PROPERTY,
        "hashes": [_sha256(setup_path)],
        "properties": [_property("file", os.path.basename(setup_path)),
                       _property("file-version", file_version),
                       _property("size", str(os.path.getsize(setup_path)))],
    }
    metadata = {"lifecycles": [{"phase": "build"}], "component": main}
    if source_date_epoch:
        stamp = datetime.datetime.fromtimestamp(int(source_date_epoch), datetime.timezone.utc)
        metadata = {"timestamp": stamp.strftime("%Y-%m-%dT%H:%M:%SZ"), **metadata}
    libraries = [_library(c) for c in linked]
    carried = [_carried(f) for f in files]
    bom = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "version": 1,
        "metadata": metadata,
        "components": libraries + carried,
        "dependencies": [{"ref": setup_name, "dependsOn": [c["bom-ref"] for c in libraries]}]
                        + [{"ref": c["bom-ref"]} for c in libraries],
    }
    serial = uuid.uuid5(uuid.NAMESPACE_OID, json.dumps(bom, sort_keys=True, ensure_ascii=False))
    return {"bomFormat": bom.pop("bomFormat"), "specVersion": bom.pop("specVersion"),
            "serialNumber": "urn:uuid:%s" % serial, **bom}


def write(path, bom):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(bom, f, indent=2, ensure_ascii=False)
        f.write("\n")


def _library(component):
    entry = {
        "type": "library",
        "bom-ref": component.purl,
        "supplier": {"name": "Debian", "contact": [_contact(component.maintainer)]},
        "name": component.name,
        "version": component.version,
        "description": component.declared.what,
        "licenses": [{"expression": component.declared.licence}],
        "purl": component.purl,
        "properties": [_property("debian:source", component.source)],
        "evidence": {"occurrences": [{"location": e} for e in sorted(component.evidence)]},
    }
    if component.homepage:
        entry["externalReferences"] = [{"type": "website", "url": component.homepage}]
    return entry


def _carried(carried):
    properties = [_property("size", str(os.path.getsize(carried.path)))]
    if carried.installed_as:
        properties.append(_property("installed-as", carried.installed_as))
        description = ("Installed as " + carried.installed_as if carried.installed_as != carried.line
                       else "Installed under its own name")
    else:
        properties.append(_property("not-installed", carried.not_installed))
        description = "Not installed: " + carried.not_installed
    return {
        "type": "file",
        "bom-ref": "file:" + carried.line,
        "name": carried.line,
        "description": description,
        "hashes": [_sha256(carried.path)],
        "properties": properties,
    }


def _contact(maintainer):
    named = re.fullmatch(r"\s*(.*?)\s*<([^>]+)>\s*", maintainer)
    return {"name": named.group(1), "email": named.group(2)} if named else {"name": maintainer.strip()}


def _property(name, value):
    return {"name": PROPERTY + name, "value": value}


def _sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return {"alg": "SHA-256", "content": digest.hexdigest()}
