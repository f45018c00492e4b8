// What the folder picker lists of a folder on disk: its subfolders or its files, as a
// user browsing would see them.
#pragma once

#include <string>
#include <vector>

namespace ui {

enum class EntryKind { Folders, Files };

// The entries of `kind` in `folder`, sorted without regard to case; hidden and system
// entries and "." and ".." left out. Empty when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder, EntryKind kind);

}  // namespace ui
