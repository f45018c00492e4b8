// What a folder holds, for comparing the whole outcome of a test at once.
#pragma once

#include <filesystem>
#include <set>
#include <string>

// Every file and folder below `folder`, as relative paths with "\" separators.
inline std::set<std::string> FolderContents(const std::string& folder) {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string relative = std::filesystem::relative(entry.path(), folder).string();
        for (char& c : relative) {
            if (c == '/') c = '\\';
        }
        entries.insert(relative);
    }
    return entries;
}
