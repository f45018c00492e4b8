// Finding payload entries in a module and checking them against the build's digests;
// the toolbox's own plumbing under LoadResList and ExtractResFile (EntryFile.h writes one).
#pragma once

#include "GaugeModel.h"

#include <windows.h>

#include <string>

namespace MyTools {

// The bytes of an RT_RCDATA entry inside the mapped module image; no copy is made.
struct EntryView {
    const char* data = nullptr;
    DWORD size = 0;
};

bool FindEntry(HMODULE module, const char* name, EntryView& view) noexcept;

// The bytes a large entry is written, or brought in from the image's medium, in between
// two signs of life of the work (GaugeModel::StillWorking): on a slow target or medium a
// piece takes a few hundred milliseconds at most, on a local disk about a millisecond.
inline constexpr DWORD kPieceSize = 1u << 20;

// The build's digest table in `module`'s image; empty, naming no entry, when it has none.
EntryView DigestTable(HMODULE module) noexcept;

// Whether `entry` (the entry's bytes in the image, or a copy of them) holds the bytes the
// build stored a digest for under `name` in `digests`, its module's DigestTable. False
// when the table has no digest for the entry, when the bytes differ, or when the image
// could not be read. With `progress`, an entry larger than a piece is read in pieces first,
// with its sign of life after each.
bool EntryIntact(const EntryView& digests, const std::string& name, const EntryView& entry,
                 const Base::GaugeModel* progress = nullptr) noexcept;

// The bytes of entry `name`, copied out of the image under the fault guard and checked
// against the build's digest: the copy answered is the one checked, so a caller that reads
// it reads the bytes the check saw, whatever the medium does meanwhile.
// Raises: PlatformError("Resource <name> not found") when the entry is missing,
// PlatformError("Resource <name> is damaged") when it has no digest or another one, and
// the system's text for a failed page read when the image cannot be read.
std::string CheckedEntryCopy(HMODULE module, const std::string& name);

}  // namespace MyTools
