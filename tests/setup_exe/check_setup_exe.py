#!/usr/bin/python3
"""Checks a built setup executable from outside with pefile: a 64-bit GUI program that
imports only KnownDLLs and resolves its static imports from the system folder only
(dependent-load flags), carries every listed payload file byte for byte as an
RT_RCDATA entry (language 1045) plus FILE_LST, a digest table (the RT_RCDATA entry number 1) whose XXH3
digest of every entry matches one computed here with python3-xxhash, and has the version
block. No section that holds the payload, nor the code, is writable, and the image runs
from the paging file when started from removable or network media. The setup's
image is laid out for writing the payload fast: sections at 4 KB in the file, and the
resource section's addresses equal to its file offsets modulo 2 MB, with no file space
spent on it.

usage: check_setup_exe.py SETUP.EXE PAYLOAD_DIR [EXTRA_ENTRY_PREFIX]
(entries beginning with EXTRA_ENTRY_PREFIX are a test program's own fixtures and allowed)"""
import os
import re
import struct
import sys

import pefile
import xxhash

# The setup's own reading of its file list, shared by every Python reader of it.
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload"))
from file_list import entry_name, split_lines  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pe_resources import rcdata_entries  # noqa: E402

# Windows' KnownDLLs (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs):
# always taken from the system folder, never from the folder the setup was started from.
KNOWN_DLLS = {"advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
              "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll",
              "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll",
              "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll",
              "ws2_32.dll"}
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP = 0x0400
IMAGE_FILE_NET_RUN_FROM_SWAP = 0x0800
IMAGE_DEBUG_TYPE_EX_DLLCHARACTERISTICS = 20
IMAGE_DLLCHARACTERISTICS_EX_CET_COMPAT = 0x0001
RT_MANIFEST = 24
DIGEST_ENTRY = "#1"


def main(exe, payload_dir, extra_prefix=None):
    errors = []
    pe = pefile.PE(exe)
    if pe.OPTIONAL_HEADER.Magic != 0x20B:
        errors.append("not a PE32+ executable")
    if extra_prefix is None and pe.OPTIONAL_HEADER.Subsystem != 2:
        errors.append("not a GUI program (subsystem %d)" % pe.OPTIONAL_HEADER.Subsystem)
    imports = sorted(e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT)
    foreign = [d for d in imports if d not in KNOWN_DLLS]
    if foreign:
        errors.append("imports DLLs that are not KnownDLLs, which Windows may take from the setup's folder: %s"
                      % foreign)

    rcdata = {e.name: (e.language, e.data(pe)) for e in rcdata_entries(pe)}

    with open(os.path.join(payload_dir, "file.lst"), "rb") as f:
        list_bytes = f.read()
    lines = split_lines(list_bytes)
    expected = {"FILE_LST": list_bytes}
    for line in lines[:-1]:
        name = entry_name(line)
        if name != "FILE_LST":
            with open(os.path.join(payload_dir, line.decode("ascii").replace("\\", "/")), "rb") as f:
                expected[name] = f.read()
    for name, data in expected.items():
        if name not in rcdata:
            errors.append("entry %s missing" % name)
            continue
        lang, stored = rcdata[name]
        if lang != 1045:
            errors.append("entry %s has language %d" % (name, lang))
        if stored != data:
            errors.append("entry %s differs from the payload file (%d bytes stored, %d expected)"
                          % (name, len(stored), len(data)))
    errors.extend(check_digests(rcdata))
    extra = sorted(n for n in set(rcdata) - set(expected) - {DIGEST_ENTRY}
                   if not (extra_prefix and n.startswith(extra_prefix)))
    if extra:
        errors.append("unexpected RT_RCDATA entries: %s" % extra)

    if extra_prefix is None:
        errors.extend(check_section_rights(pe))
        errors.extend(check_run_from_swap(pe))
        errors.extend(check_not_cet_compatible(pe))
        if pe.OPTIONAL_HEADER.CheckSum != pe.generate_checksum():
            errors.append("PE checksum 0x%x, the image's is 0x%x" % (pe.OPTIONAL_HEADER.CheckSum, pe.generate_checksum()))
        errors.extend(check_dependent_load_flags(pe))
        errors.extend(check_version_block(pe))
        errors.extend(check_layout(pe))

    for e in errors:
        print("FAIL:", e)
    print("%s: %d entries checked, imports %s: %s" % (exe, len(expected), ", ".join(imports),
                                                      "FAILED" if errors else "ok"))
    return 1 if errors else 0


def read_digest_table(data):
    """The table's own layout: "PXD1", a count, sorted {digest, name offset, name length}."""
    if data[:4] != b"PXD1":
        raise ValueError("bad magic %r" % data[:4])
    (count,) = struct.unpack_from("<I", data, 4)
    table = {}
    for i in range(count):
        digest, offset, length = struct.unpack_from("<QII", data, 8 + 16 * i)
        table[data[offset:offset + length].decode("ascii")] = digest
    if list(table) != sorted(table) or len(table) != count:
        raise ValueError("records not sorted by name, or names repeated")
    return table


def check_digests(rcdata):
    """Every named data entry, the payload's and a test program's own, has the digest of
    its bytes; the table names nothing else."""
    if DIGEST_ENTRY not in rcdata:
        return ["no digest table %s" % DIGEST_ENTRY]
    try:
        table = read_digest_table(rcdata[DIGEST_ENTRY][1])
    except (ValueError, struct.error) as e:
        return ["digest table unreadable: %s" % e]
    entries = {name: data for name, (_, data) in rcdata.items() if not name.startswith("#")}
    errors = []
    if set(table) != set(entries):
        errors.append("digest table names %s, the data entries are %s" % (sorted(table), sorted(entries)))
    for name, data in entries.items():
        if name in table and table[name] != xxhash.xxh3_64_intdigest(data):
            errors.append("digest of %s does not match its bytes" % name)
    return errors


def check_dependent_load_flags(pe):
    """The load flags for resolving the image's own static imports: the system folder only."""
    config = getattr(pe, "DIRECTORY_ENTRY_LOAD_CONFIG", None)
    if config is None:
        return ["no load configuration: the header does not point at one"]
    struct_ = config.struct
    flags = getattr(struct_, "DependentLoadFlags", getattr(struct_, "Reserved1", None))
    if struct_.Size < 0x50 or flags != LOAD_LIBRARY_SEARCH_SYSTEM32:
        return ["load configuration of %d bytes with dependent-load flags %r, not 0x800" % (struct_.Size, flags)]
    return []


def check_section_rights(pe):
    """No section that holds payload is writable: Windows charges commit for every writable
    page of an image when it maps it, so a writable payload would cost its whole size in
    commit at each start. Code is not writable either."""
    errors = []
    resources = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]
    for s in pe.sections:
        name = s.Name.rstrip(b"\0").decode()
        writable = s.Characteristics & 0x80000000
        holds_payload = (s.VirtualAddress < resources.VirtualAddress + resources.Size
                         and resources.VirtualAddress < s.VirtualAddress + s.Misc_VirtualSize)
        if writable and holds_payload:
            errors.append("section %s holds the payload and is writable (characteristics 0x%08x)"
                          % (name, s.Characteristics))
        if writable and s.Characteristics & 0x20000020:  # code or executable
            errors.append("code section %s is writable (characteristics 0x%08x)" % (name, s.Characteristics))
    return errors


def check_not_cet_compatible(pe):
    """The fault guard resumes a faulting read at its landing by rewriting the instruction
    pointer, which a CET shadow stack refuses: the image must not claim to be compatible."""
    for entry in getattr(pe, "DIRECTORY_ENTRY_DEBUG", []):
        if entry.struct.Type != IMAGE_DEBUG_TYPE_EX_DLLCHARACTERISTICS or entry.struct.SizeOfData < 4:
            continue
        flags = struct.unpack("<I", pe.get_data(entry.struct.AddressOfRawData, 4))[0]
        if flags & IMAGE_DLLCHARACTERISTICS_EX_CET_COMPAT:
            return ["marked CET-compatible, which the fault guard's landing is not"]
    return []


def check_run_from_swap(pe):
    """Started from a stick or a share, Windows copies the image to the paging file first, so
    the bytes the setup checks are the bytes it writes: a page it drops is read again from
    that copy, not from the medium."""
    errors = []
    flags = pe.FILE_HEADER.Characteristics
    for name, flag in (("IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP", IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP),
                       ("IMAGE_FILE_NET_RUN_FROM_SWAP", IMAGE_FILE_NET_RUN_FROM_SWAP)):
        if not flags & flag:
            errors.append("%s not set (characteristics 0x%04x)" % (name, flags))
    return errors


def check_layout(pe):
    errors = []
    if pe.OPTIONAL_HEADER.FileAlignment != 4096 or pe.OPTIONAL_HEADER.SectionAlignment != 4096:
        errors.append("file/section alignment %d/%d, not 4096/4096"
                      % (pe.OPTIONAL_HEADER.FileAlignment, pe.OPTIONAL_HEADER.SectionAlignment))
    sections = {s.Name.rstrip(b"\0").decode(): s for s in pe.sections}
    rsrc = sections.get(".rsrc")
    if rsrc is None:
        return errors + ["no .rsrc section"]
    if (rsrc.VirtualAddress - rsrc.PointerToRawData) % (2 << 20):
        errors.append(".rsrc at address +0x%x but file offset 0x%x: not equal modulo 2 MB"
                      % (rsrc.VirtualAddress, rsrc.PointerToRawData))
    # The pad is address space only: the file holds what it would without it.
    padding = sum(s.SizeOfRawData for s in pe.sections if s.Characteristics & 0x80)  # uninitialised data
    if padding:
        errors.append("uninitialised data takes %d bytes of the file" % padding)
    return errors


def check_version_block(pe):
    errors = []
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
            if table.LangID.decode().lower()[:4] != "0415":
                errors.append("version strings not in language 1045: %s" % table.LangID)
    if strings.get("CompanyName") != "Varnok":
        errors.append("company name %r" % strings.get("CompanyName"))
    # The project's version, which the build gives the version block and the manifest.
    version = os.environ.get("SETUP_FILE_VERSION", "")
    if strings.get("FileVersion") != version:
        errors.append("file version %r, the project's (SETUP_FILE_VERSION) %r" % (strings.get("FileVersion"), version))
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return errors + ["no version block"]
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = [int(n) for n in version.split(".")] if version.count(".") == 3 else [0] * 4
    if (fixed.FileVersionMS, fixed.FileVersionLS) != (numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]):
        errors.append("fixed file version %x.%x" % (fixed.FileVersionMS, fixed.FileVersionLS))
    manifest = [pe.get_data(e.directory.entries[0].data.struct.OffsetToData, e.directory.entries[0].data.struct.Size)
                for t in pe.DIRECTORY_ENTRY_RESOURCE.entries if t.id == RT_MANIFEST for e in t.directory.entries]
    assembly = re.search(rb'<assemblyIdentity[^>]*\sversion="([^"]*)"', manifest[0]) if manifest else None
    if not assembly or assembly.group(1).decode() != version:
        errors.append("manifest assembly version %r" % (assembly and assembly.group(1).decode()))
    return errors


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
