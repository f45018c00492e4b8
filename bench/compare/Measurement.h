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
};

struct Measurement {
    std::string status = "fail";  // ok, skip or fail
    double milliseconds = 0;
    unsigned long long peakPrivate = 0;     // bytes; 0 when it cannot be read
    unsigned long long peakWorkingSet = 0;  // bytes; 0 when it cannot be read
    std::string note;
};

}  // namespace BenchCompare
