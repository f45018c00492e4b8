// Reading a folder's entries for the folder picker.
#include "FolderEntries.h"

#include "AnsiText.h"
#include "Handles.h"

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    // The names are in the process's code page, which need not be the user locale's.
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | LOCALE_USE_CP_ACP, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
}

// A name of that many bytes may have been cut to fit the search's fixed field: a long
// name in UTF-8 takes up to three times its length.
constexpr std::size_t kMaybeCut = MAX_PATH - 2 * MyTools::kAnsiBytesPerChar;

}  // namespace

std::vector<std::string> FolderEntries(const std::string& folder, EntryKind kind) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    MyTools::UniqueFind search(::FindFirstFileA((prefix + "*.*").c_str(), &found));
    if (!search) return names;
    const bool folders = kind == EntryKind::Folders;
    do {
        const std::string name(found.cFileName, ::strnlen(found.cFileName, sizeof found.cFileName));
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name == "." || name == ".." || isFolder != folders) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        // A cut name would lead to another folder or none; such an entry is left out.
        if (name.size() >= kMaybeCut &&
            ::GetFileAttributesA((prefix + name).c_str()) == INVALID_FILE_ATTRIBUTES) {
            continue;
        }
        names.push_back(name);
    } while (::FindNextFileA(search.Get(), &found));
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

}  // namespace ui
