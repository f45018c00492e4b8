// One measured step of the benchmark plan and what it yields.
#pragma once

#include <string>
#include <vector>

namespace BenchCompare {

struct Step {
    std::string kind;   // window, install or ours-install
    std::string label;  // the contender
    std::string round;
    std::string exe;
    std::vector<std::string> args;  // "{target}" stands for the fresh target folder
    // The warm condition: a scratch file of this many bytes is written into scratchFolder
    // and deleted just before the clock starts; 0 for none.
    unsigned long long scratchBytes = 0;
    std::string scratchFolder;
};

struct Measurement {
    std::string status = "fail";  // ok, skip or fail
    double milliseconds = 0;
    unsigned long long peakPrivate = 0;     // bytes; 0 when it cannot be read
    unsigned long long peakWorkingSet = 0;  // bytes; 0 when it cannot be read
    double scratchMilliseconds = 0;         // the untimed scratch write, when there was one
    std::string stamps;                     // what a contender that stamps wrote (StampReader::Text)
    std::string note;
};

}  // namespace BenchCompare
