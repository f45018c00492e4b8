// The system-folder load and its fallback for a loader without the search flags.
#include "SystemLibrary.h"

#include <string>

namespace Base {

HMODULE LoadSystemLibrary(const wchar_t* name, LibraryLoader load) noexcept {
    if (HMODULE module = load(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
    // Any other failure (no such library, a damaged one) is the answer: the full path
    // would find the same file.
    if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    try {
        wchar_t folder[MAX_PATH];
        const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return nullptr;
        const std::wstring path = std::wstring(folder, length) + L"\\" + name;
        // The library's own imports are then looked for beside it first, in the system
        // folder, not in the folder the setup was started from.
        return load(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace Base
