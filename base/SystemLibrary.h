// Loading a DLL from the system folder only, also on a Windows 7 whose loader does not
// know the flag that says so.
// Errors: answers nullptr when the library cannot be loaded; never raises.
#pragma once

#include <windows.h>

namespace Base {

// The loader's entry, LoadLibraryExW; a test puts another in its place.
using LibraryLoader = HMODULE(WINAPI*)(LPCWSTR name, HANDLE file, DWORD flags);

// `name` (a bare file name such as L"oleacc.dll") from the system folder: by
// LOAD_LIBRARY_SEARCH_SYSTEM32, or, where the loader refuses that flag as an invalid
// parameter (Windows 7 without its 2011 loader update), by its full path in the system
// folder. The caller owns the module answered.
HMODULE LoadSystemLibrary(const wchar_t* name, LibraryLoader load = &::LoadLibraryExW) noexcept;

}  // namespace Base
