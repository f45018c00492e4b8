// Reading a folder's entries for the folder picker.
#include "FolderPicker/FolderEntries.h"

#include "AnsiText.h"
#include "Handles.h"

#include <algorithm>
#include <cwchar>

namespace ui {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    // The names are in the process's code page, which need not be the user locale's.
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | LOCALE_USE_CP_ACP, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
}

}  // namespace

std::vector<std::string> FolderEntries(const std::string& folder, EntryKind kind) {
    std::vector<std::string> names;
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    // Searched in UTF-16 and converted: the 8-bit search hands each name over in a field of
    // MAX_PATH bytes, which a long name in UTF-8 overflows, and that ends the search.
    WIN32_FIND_DATAW found;
    Base::UniqueFind search(::FindFirstFileW(Base::Widen(prefix + "*.*").c_str(), &found));
    if (!search) return names;
    const bool folders = kind == EntryKind::Folders;
    do {
        const std::wstring name(found.cFileName, ::wcsnlen(found.cFileName, MAX_PATH));
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name == L"." || name == L".." || isFolder != folders) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        names.push_back(Base::Narrow(name));
    } while (::FindNextFileW(search.Get(), &found));
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

}  // namespace ui
