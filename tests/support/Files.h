// Whole-file helpers for preparing what a test reads and checking what it wrote.
#pragma once

#include <string>

namespace TestSupport {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Both raise std::runtime_error when the file cannot be read or written.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Makes the folders of `folder` + "\\" + `name` that `name` (a list line such as
// "HELP\\INDEX.HTM") puts it in, so that the file can be written or held open there.
void MakeFoldersOf(const std::string& folder, const std::string& name);

}  // namespace TestSupport
