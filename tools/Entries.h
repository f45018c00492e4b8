// Finding payload entries in a module and checking them against the build's digests;
// the toolbox's own plumbing under LoadResList and ExtractResFile.
#pragma once

#include <windows.h>

#include <string>

namespace MyTools {

// The bytes of an RT_RCDATA entry inside the mapped module image; no copy is made.
struct EntryView {
    const char* data = nullptr;
    DWORD size = 0;
};

bool FindEntry(HMODULE module, const char* name, EntryView& view) noexcept;

// Whether `entry` (the entry's bytes in the image, or a copy of them) holds the bytes the
// build stored a digest for under `name`. False when the module has no digest for the
// entry, when the bytes differ, or when the image could not be read.
bool EntryIntact(HMODULE module, const std::string& name, const EntryView& entry) noexcept;

}  // namespace MyTools
