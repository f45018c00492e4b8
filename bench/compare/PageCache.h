// The page-cache state a contender's step starts in: its input read once, so that every
// contender starts with its files in the page cache, as a setup does right after it was
// downloaded; and, for the warm condition, memory that the page cache has just used.
#pragma once

#include <string>

namespace BenchCompare {

// Reads `path` through to the end, or every file directly in it when it is a folder;
// anything missing is passed over.
void ReadThrough(const std::string& path);

// Writes a scratch file of `bytes` into `folder` and deletes it again; answers how long
// that took in milliseconds. The page cache it took is then free memory that the host
// still backs, so the next writer does not wait for the host to back it again (see
// install-notes.md). Raises std::runtime_error when the file cannot be written.
double WriteAndDeleteScratch(const std::string& folder, unsigned long long bytes);

}  // namespace BenchCompare
