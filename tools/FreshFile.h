// Opening a file to be written anew: created if missing, otherwise replaced and truncated;
// and deleting it again through the same handle when its bytes came out wrong.
// Errors: answers an empty owner when the file cannot be opened; never raises.
#pragma once

#include "Handles.h"

namespace MyTools {

// Held without sharing while it is written. A file that does not exist yet is made with
// CREATE_NEW: under Wine, CREATE_ALWAYS truncates even the file it has just made, and
// ext4 answers a truncation to zero by writing the whole file out when it is closed, which
// makes the close wait for the disk. An existing file still goes through CREATE_ALWAYS,
// so it is replaced and truncated, and a protected or held one still refuses. Opened with
// the right to delete it too, for DiscardFreshFile.
inline Base::UniqueFile CreateFreshFile(const char* path) noexcept {
    constexpr DWORD kAccess = GENERIC_WRITE | DELETE;
    Base::UniqueFile file(::CreateFileA(path, kAccess, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        file.Reset(::CreateFileA(path, kAccess, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return file;
}

// Deletes the file that `file` holds, then closes it. Marked through its own handle while
// it is still held without sharing: closed first and then deleted by name, a scanner or
// indexer that opened it in between would make the deletion fail, silently. Only where
// the system refuses the mark is the name deleted after the close.
inline void DiscardFreshFile(Base::UniqueFile& file, const char* path) noexcept {
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool marked =
        ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
    file.Reset();
    if (!marked) ::DeleteFileA(path);
}

}  // namespace MyTools
