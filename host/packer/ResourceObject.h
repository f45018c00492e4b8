// Writing a COFF object whose .rsrc section holds a complete resource directory, for the
// linker to place in the executable. Payload bytes are streamed from disk, never held
// in memory as a whole.
#pragma once

#include "Resource.h"

#include <filesystem>
#include <vector>

namespace packer {

// Throws PackError on duplicate resources, a file that changed size, or an I/O failure.
void WriteResourceObject(std::vector<Resource> resources, const std::filesystem::path& out);

}  // namespace packer
