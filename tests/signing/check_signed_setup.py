#!/usr/bin/python3
"""Signs a copy of the built setup the way the build's signing option does (SignFile.cmake,
with a time stamp from a throwaway local time-stamp server) and checks the result: the
signature and its time stamp verify against the throwaway authority and not against an
unrelated one, signing only appended the certificate table behind the last section (and
rewrote the checksum and the table's directory entry), the PE checksum is valid, the
payload layout still passes the setup's own check, and one changed byte anywhere the
signature covers breaks the verification, even with the checksum repaired.

usage: check_signed_setup.py SETUP.EXE PAYLOAD_DIR KEYS_DIR SIGNED_OUT.EXE
       (environment: OSSLSIGNCODE, CMAKE, SIGN_FILE_SCRIPT, LAYOUT_CHECK, TSA_SERVER)"""
import os
import struct
import subprocess
import sys
import tempfile

import pefile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pe_resources import rcdata_entries  # noqa: E402

SECURITY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]


def osslsigncode(*args):
    run = subprocess.run([os.environ["OSSLSIGNCODE"], *args], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def certificate_table(pe):
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY]
    return entry.VirtualAddress, entry.Size  # a file offset, not an address


def unsigned_copy(exe, out):
    """The built setup without a signature (a build configured to sign has one already)."""
    if certificate_table(pefile.PE(exe, fast_load=True))[1]:
        status, log = osslsigncode("remove-signature", "-in", exe, "-out", out)
        if status:
            sys.exit("cannot remove the signature of %s:\n%s" % (exe, log))
    else:
        with open(exe, "rb") as src, open(out, "wb") as dst:
            dst.write(src.read())


def sign(exe, keys, tsa_url):
    run = subprocess.run([os.environ["CMAKE"], "-DOSSLSIGNCODE=" + os.environ["OSSLSIGNCODE"], "-DFILE=" + exe,
                          "-DPKCS12=" + os.path.join(keys, "signer.p12"),
                          "-DPASSWORD_FILE=" + os.path.join(keys, "password.txt"),
                          "-DTIMESTAMP_URL=" + tsa_url, "-P", os.environ["SIGN_FILE_SCRIPT"]],
                         capture_output=True, text=True)
    if run.returncode:
        sys.exit("signing failed:\n" + run.stdout + run.stderr)


def start_tsa(keys):
    server = subprocess.Popen([sys.executable, os.environ["TSA_SERVER"], os.path.join(keys, "tsa.cnf")],
                              stdout=subprocess.PIPE, text=True)
    port = server.stdout.readline().strip()
    if not port:
        server.kill()
        sys.exit("the time-stamp server did not start")
    return server, "http://127.0.0.1:%s/" % port


def checksum_offset(pe):
    return pe.OPTIONAL_HEADER.get_field_absolute_offset("CheckSum")


def with_checksum_repaired(data):
    pe = pefile.PE(data=bytes(data), fast_load=True)
    struct.pack_into("<I", data, checksum_offset(pe), pe.generate_checksum())
    return data


def payload_entry(pe):
    """File offset and size of the PAVIX_EXE entry, or of the largest RT_RCDATA entry."""
    entry = max(rcdata_entries(pe), key=lambda e: (e.name == "PAVIX_EXE", e.size))
    return entry.file_offset(pe), entry.size


def check_signature(signed, keys):
    errors = []
    status, log = osslsigncode("verify", "-CAfile", os.path.join(keys, "ca.pem"),
                               "-TSA-CAfile", os.path.join(keys, "ca.pem"), "-in", signed)
    if status or "Signature verification: ok" not in log:
        errors.append("the signature does not verify against its authority:\n" + log)
    elif "Timestamp Server Signature verification: ok" not in log:
        errors.append("no verified time stamp in the signature:\n" + log)
    status, log = osslsigncode("verify", "-CAfile", os.path.join(keys, "other-ca.pem"), "-in", signed)
    if status == 0:
        errors.append("the signature also verifies against an unrelated authority")
    return errors


def check_bytes(unsigned_path, signed_path):
    """Signing appends the table and rewrites the checksum and the table's entry, no more."""
    errors = []
    with open(unsigned_path, "rb") as f:
        unsigned = f.read()
    with open(signed_path, "rb") as f:
        signed = f.read()
    pe = pefile.PE(signed_path, fast_load=True)
    table, size = certificate_table(pe)
    sections_end = max(s.PointerToRawData + s.SizeOfRawData for s in pe.sections)
    if table != sections_end or table % 8 or table + size != len(signed):
        errors.append("certificate table at 0x%x, %d bytes: not right behind the last section (ends 0x%x) "
                      "up to the end of the file (0x%x)" % (table, size, sections_end, len(signed)))
    if pe.OPTIONAL_HEADER.CheckSum == 0 or pe.OPTIONAL_HEADER.CheckSum != pe.generate_checksum():
        errors.append("PE checksum 0x%x, computed 0x%x" % (pe.OPTIONAL_HEADER.CheckSum, pe.generate_checksum()))
    rewritten = list(range(checksum_offset(pe), checksum_offset(pe) + 4))
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY].get_file_offset()
    rewritten += range(entry, entry + 8)
    image = bytearray(signed[:table])
    for i in rewritten:
        if i < min(len(image), len(unsigned)):
            image[i] = unsigned[i]
    if image != unsigned:
        first = next((i for i, (a, b) in enumerate(zip(image, unsigned)) if a != b), min(len(image), len(unsigned)))
        errors.append("signing changed the image: first difference at 0x%x (unsigned %d bytes, table at 0x%x)"
                      % (first, len(unsigned), table))
    return errors


def check_tampering(signed_path, keys, work):
    """One byte changed where the signature covers it, checksum repaired: refused."""
    errors = []
    with open(signed_path, "rb") as f:
        signed = f.read()
    pe = pefile.PE(signed_path)
    text = next(s for s in pe.sections if s.Name.rstrip(b"\0") == b".text")
    entry, entry_size = payload_entry(pe)
    table, _ = certificate_table(pe)
    cases = [
        ("link time stamp in the header", pe.FILE_HEADER.get_field_absolute_offset("TimeDateStamp")),
        ("first byte of the code", text.PointerToRawData),
        ("middle of the payload entry", entry + entry_size // 2),
        ("last byte before the certificate table", table - 1),
    ]
    for name, offset in cases:
        data = bytearray(signed)
        data[offset] ^= 0x01
        tampered = os.path.join(work, "tampered.exe")
        with open(tampered, "wb") as f:
            f.write(with_checksum_repaired(data))
        status, log = osslsigncode("verify", "-CAfile", os.path.join(keys, "ca.pem"),
                                   "-TSA-CAfile", os.path.join(keys, "ca.pem"), "-in", tampered)
        if status == 0:
            errors.append("a changed byte (%s, offset 0x%x) still verifies" % (name, offset))
    return errors


def main(setup, payload_dir, keys, signed):
    with tempfile.TemporaryDirectory() as work:
        unsigned = os.path.join(work, "unsigned.exe")
        unsigned_copy(setup, unsigned)
        os.makedirs(os.path.dirname(os.path.abspath(signed)), exist_ok=True)
        with open(unsigned, "rb") as src, open(signed, "wb") as dst:
            dst.write(src.read())
        server, url = start_tsa(keys)
        try:
            sign(signed, keys, url)
        finally:
            server.kill()
            server.wait()

        errors = check_signature(signed, keys) + check_bytes(unsigned, signed)
        layout = subprocess.run([sys.executable, os.environ["LAYOUT_CHECK"], signed, payload_dir],
                                capture_output=True, text=True)
        if layout.returncode:
            errors.append("the layout check fails on the signed setup:\n" + layout.stdout + layout.stderr)
        errors += check_tampering(signed, keys, work)
    for e in errors:
        print("FAIL:", e)
    print("%s: %s" % (signed, "FAILED" if errors else "signed, verified, layout and checksum ok, tampering refused"))
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
