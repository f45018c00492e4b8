"""The third-party code that the setup links, declared once: how the link map shows it,
what of it the setup uses, its licence (SPDX) and the files whose text its notice
reproduces. Versions, maintainers and the texts themselves come from Debian, as they were
when the setup was linked (link_facts.py). The setup's own code is what the build compiles
from the project's folders below."""
from dataclasses import dataclass

# Build-folder subfolders holding the setup's own objects and archives.
OWN_FOLDERS = ("base", "tools", "ui", "forms", "setup")


@dataclass(frozen=True)
class Declared:
    name: str                 # for messages
    what: str                 # what of it the setup links, for the reader of the notices
    licence: str              # SPDX licence expression of the linked code
    notice_files: tuple       # copied whole into the notices, in this order
    packages: tuple = ()      # installed Debian packages (fnmatch patterns) whose files the link takes
    dep: str = ""             # or: a folder scripts/bootstrap fills from a Debian source package
    # Header-only code compiled into our own objects (from the folder `dep`): recognised by
    # the objects that the build records as compiling it (compiles_component(<dep>) in
    # CMake, cmake/ReleaseFiles.cmake), whatever they, their symbols and sections are named.
    compiled_in: bool = False
    statement: tuple = ()     # (file, regex): a sentence the licence wants in the documentation
    # The setup links it in every configuration: when the link map shows nothing of it,
    # it was not recognised, and the build stops rather than leave its notice out.
    always: bool = True


DECLARED = (
    # The libjpeg API library (decoder), the only part built: IJG for libjpeg's code, BSD-3-Clause
    # and Zlib for libjpeg-turbo's, as LICENSE.md states them for the package.
    Declared(name="libjpeg-turbo",
             what="the JPEG decoder of the setup's picture (the libjpeg API library, built by scripts/bootstrap "
                  "from Debian's source package)",
             licence="IJG AND BSD-3-Clause AND Zlib",
             notice_files=("LICENSE.md", "README.ijg", "copyright"),
             dep="libjpeg-turbo",
             statement=("LICENSE.md", r"documentation must include a message stating:\s+(.+?)\n[ \t]*\n")),
    # Only xxhash.h's library code, which is BSD-2-Clause (xxhsum, GPL, is not used).
    Declared(name="xxhash",
             what="XXH3, the payload digest (xxhash.h from Debian's source package, compiled into the setup)",
             licence="BSD-2-Clause",
             notice_files=("LICENSE", "copyright"),
             dep="xxhash",
             compiled_in=True),
    # The C run-time's start-up code and support routines (ZPL-2.1) and the import libraries of
    # the system DLLs; its crt/ sources are in the public domain.
    Declared(name="the mingw-w64 C run-time",
             what="the mingw-w64 C run-time: start-up code, support routines and the import libraries of the "
                  "Windows system DLLs",
             licence="ZPL-2.1 AND LicenseRef-public-domain",
             notice_files=("copyright",),
             packages=("mingw-w64-x86-64-dev",)),
    Declared(name="GCC's run-time support",
             what="GCC's run-time support (libgcc, its unwinder and start-up objects, libssp where used)",
             licence="GPL-3.0-or-later WITH GCC-exception-3.1",
             notice_files=("copyright",),
             packages=("gcc-mingw-w64-x86-64-*",)),
    Declared(name="libstdc++",
             what="the GNU C++ library (libstdc++)",
             licence="GPL-3.0-or-later WITH GCC-exception-3.1",
             notice_files=("copyright",),
             packages=("g++-mingw-w64-x86-64-*",)),
)
