// Reading a contender's input once before its measurement, so that every contender starts
// with its files in the page cache, as a setup does right after it was downloaded.
#pragma once

#include <string>

namespace BenchCompare {

// Reads `path` through to the end, or every file directly in it when it is a folder;
// anything missing is passed over.
void ReadThrough(const std::string& path);

}  // namespace BenchCompare
