// Restricting the DLL search of the setup's process to the system folder.
#include "DllSearch.h"

#include <windows.h>

namespace Setup {

void RestrictDllSearchToSystemFolder() noexcept {
    // Looked up rather than imported: a Windows 7 without the update that brought it
    // would otherwise refuse to start the setup at all.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
    if (restrict && restrict(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    // Without it, at least the current folder leaves the search.
    ::SetDllDirectoryA("");
}

}  // namespace Setup
