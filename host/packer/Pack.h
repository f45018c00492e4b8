// Turning a file list, its payload folder and extra .res files into the resource set of
// the setup executable.
#pragma once

#include "FileList.h"
#include "Resource.h"

#include <filesystem>
#include <vector>

namespace packer {

struct PackInput {
    std::filesystem::path list;
    std::filesystem::path dir;
    std::vector<std::filesystem::path> extraRes;
};

struct PackResult {
    std::vector<Resource> resources;
    std::vector<std::filesystem::path> inputs;  // every file read, for the build's dependencies
};

// Checks everything and collects the resources; throws PackError on a broken build.
PackResult CollectResources(const PackInput& input);

}  // namespace packer
