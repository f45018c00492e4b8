// Finding payload entries in a module and checking them against the build's digests;
// the toolbox's own plumbing under LoadResList and ExtractResFile.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace MyTools {

// The bytes of an RT_RCDATA entry inside the mapped module image; no copy is made.
struct EntryView {
    const char* data = nullptr;
    DWORD size = 0;
};

bool FindEntry(HMODULE module, const char* name, EntryView& view) noexcept;

// The module's whole image in memory, the range that image reads are guarded over.
struct ImageRange {
    const void* begin;
    std::size_t size;
};
ImageRange ModuleImage(HMODULE module) noexcept;

// Whether the bytes of entry `name` are those the build stored a digest for. False when
// the module has no digest for the entry, when the bytes differ, or when the image could
// not be read.
bool EntryIntact(HMODULE module, const std::string& name, const EntryView& entry) noexcept;

}  // namespace MyTools
