// Reading and checking a file list at build time: every rule that would make the setup
// install wrong bytes, write outside its folder, or fail to find an entry is refused here.
#pragma once

#include "PayloadRules.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packer {

struct ListedFile {
    std::size_t lineNumber;  // 1-based
    std::string line;        // as listed, relative to the target folder
    std::string entry;       // the resource name, upper case
    bool isList;             // the line names the list itself (entry FILE_LST)
};

struct FileList {
    std::string text;  // the list's bytes, stored as FILE_LST
    std::vector<ListedFile> files;
    std::string version;
};

// The entry name of a list line, upper case as stored in the executable.
std::string StoredEntryName(const std::string& line);

// Checks the list text; throws PackError naming the list line on any refusal.
FileList ParseFileList(std::string text);

// Reads `path` and checks it.
FileList ReadFileList(const std::filesystem::path& path);

// Where a listed file lives in the payload folder on the build machine.
std::filesystem::path PayloadPath(const std::filesystem::path& dir, const std::string& line);

}  // namespace packer
