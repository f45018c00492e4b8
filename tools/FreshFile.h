// Opening a file to be written anew: created if missing, otherwise replaced and truncated.
// Errors: answers an empty owner when the file cannot be opened; never raises.
#pragma once

#include "Handles.h"

namespace MyTools {

// Held without sharing while it is written. A file that does not exist yet is made with
// CREATE_NEW: under Wine, CREATE_ALWAYS truncates even the file it has just made, and
// ext4 answers a truncation to zero by writing the whole file out when it is closed, which
// makes the close wait for the disk. An existing file still goes through CREATE_ALWAYS,
// so it is replaced and truncated, and a protected or held one still refuses.
inline UniqueFile CreateFreshFile(const char* path) noexcept {
    UniqueFile file(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        file.Reset(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return file;
}

}  // namespace MyTools
