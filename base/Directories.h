// The current directory, and folder existence and creation with all missing parents,
// with the platform's rules for relative and very short names that the setup's folder
// handling relies on.
// Errors: CurrentDirectory, DirectoryExists and ExtractFilePath cannot fail.
// ForceDirectories both answers and raises, as the platform's routine it stands for does
// and the setup's folder handling expects: false when a level could not be created,
// PlatformError("Unable to create directory") when a name has no parent to create it in.
#pragma once

#include <string>

namespace Base {

// The process's current directory; empty when it cannot be read.
std::string CurrentDirectory();

// Whether `path` names an existing folder.
bool DirectoryExists(const std::string& path);

// The folder part of a path: everything up to and including its last "\" or ":".
std::string ExtractFilePath(const std::string& path);

// Creates `dir` and every missing parent; true when the chain could be made. An empty
// name raises, and so does a bare relative name of three or more characters (its parent
// is the empty name). Names shorter than three characters (after dropping a trailing "\")
// are taken as existing.
bool ForceDirectories(std::string dir);

}  // namespace Base
