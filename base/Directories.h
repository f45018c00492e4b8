// Folder existence and creation with all missing parents, with the platform's rules for
// relative and very short names that the setup's folder handling relies on.
#pragma once

#include <string>

namespace MyTools {

bool DirectoryExists(const std::string& path);

// The folder part of a path: everything up to and including its last "\" or ":".
std::string ExtractFilePath(const std::string& path);

// Creates `dir` and every missing parent; true when the chain could be made.
// An empty name raises PlatformError("Unable to create directory"), and so does a bare
// relative name of three or more characters (its parent is the empty name). Names
// shorter than three characters (after dropping a trailing "\") are taken as existing.
bool ForceDirectories(std::string dir);

}  // namespace MyTools
