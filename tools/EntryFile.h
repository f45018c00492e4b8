// Writing one checked payload entry to disk: what ExtractResFile and UnpackFiles run.
#pragma once

#include "Entries.h"

#include <windows.h>

#include <string>

namespace MyTools {

// ExtractResFile with the module's digest table found already: what UnpackFiles runs for
// each file, having found the table once. With `progress`, an entry larger than a piece
// is checked and written in pieces, with its sign of life after each.
bool WriteEntryFile(HMODULE module, const EntryView& digests, const std::string& folder, const std::string& entry,
                    const std::string& fileName, const Base::GaugeModel* progress = nullptr) noexcept;

}  // namespace MyTools
