// The unpack benchmark's payload entries, and the cost per file of each step of the
// unpack path timed alone, which shows where the time of many small files goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

// A listed file: its list line, its entry's name and its bytes in the mapped image.
struct Entry {
    std::string name;
    std::string entry;
    const void* data;
    DWORD size;
};

// Times each step that writing one entry takes beyond creating and writing its file, over
// every entry, and prints microseconds per file. `tree` holds the payload's subfolders.
void PrintStepCosts(const std::vector<Entry>& entries, const std::string& tree);

}  // namespace bench
