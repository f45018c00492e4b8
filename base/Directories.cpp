// Folder creation with missing parents.
#include "Directories.h"

#include "AnsiText.h"
#include "PlatformError.h"
#include "StampHooks.h"

#include <windows.h>

#include <utility>

namespace Base {

std::string CurrentDirectory() {
    return ReadGrowing([](char* buffer, DWORD size) { return ::GetCurrentDirectoryA(size, buffer); });
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ExtractFilePath(const std::string& path) {
    const auto cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

namespace {

bool MakeWithParents(std::string dir) {
    if (dir.empty()) throw PlatformError("Unable to create directory");
    if (dir.back() == '\\') dir.pop_back();
    // "c:" and "c:\" stop the climb, as does a name that is its own folder part.
    if (dir.size() < 3 || DirectoryExists(dir) || ExtractFilePath(dir) == dir) return true;
    return MakeWithParents(ExtractFilePath(dir)) && ::CreateDirectoryA(dir.c_str(), nullptr);
}

}  // namespace

// One stamped span for the whole climb.
bool ForceDirectories(std::string dir) {
    const StampSpan stamp(StampPoint::kMakeFolder);
    return MakeWithParents(std::move(dir));
}

}  // namespace Base
