// Elapsed time from the performance counter, the finest clock Windows offers.
#pragma once

#include <windows.h>

namespace BenchCompare {

class Stopwatch {
public:
    Stopwatch() noexcept { Restart(); }
    void Restart() noexcept { ::QueryPerformanceCounter(&start_); }
    // The counter's value at the start, for times that other processes took from it.
    LONGLONG StartTicks() const noexcept { return start_.QuadPart; }
    double Milliseconds() const noexcept {
        LARGE_INTEGER now, frequency;
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&frequency);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_{};
};

}  // namespace BenchCompare
