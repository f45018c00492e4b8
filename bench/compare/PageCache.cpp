// Reads files through once (see PageCache.h). The host here pages out page cache left
// untouched for about a minute, so without this a contender could start with part of its
// half-gigabyte file evicted or not, depending on how long ago it last ran.
#include "PageCache.h"

#include "Handles.h"

#include <windows.h>

#include <vector>

namespace BenchCompare {

namespace {

void ReadFileThrough(const std::string& path) {
    MyTools::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return;
    std::vector<char> buffer(8 << 20);
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
    }
}

}  // namespace

void ReadThrough(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ReadFileThrough(path);
        return;
    }
    WIN32_FIND_DATAA found{};
    MyTools::UniqueFind search(::FindFirstFileA((path + "\\*").c_str(), &found));
    if (!search) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ReadFileThrough(path + "\\" + found.cFileName);
    } while (::FindNextFileA(search.Get(), &found));
}

}  // namespace BenchCompare
