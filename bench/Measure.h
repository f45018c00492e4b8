// Medians and memory figures for the benchmarks (their clock is Stopwatch.h).
#pragma once

#include "Stopwatch.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Private memory of this process (its commit charge), in MB. PagefileUsage rather than
// PrivateUsage: both mean the same on Windows, and Wine fills in only the former.
inline double PrivateMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.PagefileUsage) / (1 << 20);
}

inline constexpr double kMegabyte = 1 << 20;

}  // namespace bench
