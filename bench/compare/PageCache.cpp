// Reading files through once and the scratch write (see PageCache.h). The host here pages
// out page cache left untouched for about a minute, so without the read a contender could
// start with part of its half-gigabyte file evicted or not, depending on how long ago it
// last ran.
#include "PageCache.h"

#include "Handles.h"
#include "Stopwatch.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace BenchCompare {

namespace {

// Large writes, so that Linux fills the scratch file's page cache in 2 MB blocks, as it
// does for the contenders that write a file in one call.
constexpr DWORD kChunk = 8 << 20;

void ReadFileThrough(const std::string& path) {
    Base::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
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
    Base::UniqueFind search(::FindFirstFileA((path + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ReadFileThrough(path + "\\" + name);
        else if (name != "." && name != "..") ReadThrough(path + "\\" + name);
    } while (::FindNextFileA(search.Get(), &found));
}

double WriteAndDeleteScratch(const std::string& folder, unsigned long long bytes) {
    const std::string path = folder + "\\page-cache-scratch.tmp";
    ::DeleteFileA(path.c_str());  // left behind by a run that was ended
    const std::vector<char> buffer(kChunk, '\x5a');
    bench::Stopwatch clock;
    {
        // CREATE_NEW: a file truncated on creation would be written out to disk when it is
        // closed (tools/FreshFile.h), and that disk traffic would overlap the step.
        Base::UniqueFile file(
            ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) throw std::runtime_error("cannot create the scratch file " + path);
        for (unsigned long long left = bytes; left > 0;) {
            const DWORD chunk = static_cast<DWORD>(std::min<unsigned long long>(left, kChunk));
            DWORD written = 0;
            if (!::WriteFile(file.Get(), buffer.data(), chunk, &written, nullptr) || written != chunk) {
                file.Reset();
                ::DeleteFileA(path.c_str());
                throw std::runtime_error("cannot write the scratch file " + path);
            }
            left -= chunk;
        }
    }
    // Deleted at once, far below the kernel's write-back thresholds: its pages are dropped,
    // not written to disk.
    if (!::DeleteFileA(path.c_str())) throw std::runtime_error("cannot delete the scratch file " + path);
    return clock.Milliseconds();
}

}  // namespace BenchCompare
