// Reading the 32-bit .res files that windres makes of a resource script, so that the
// setup's own resources join the payload in the executable's one resource section.
#pragma once

#include "Resource.h"

#include <filesystem>
#include <vector>

namespace packer {

std::vector<Resource> ReadResFile(const std::filesystem::path& path);

}  // namespace packer
