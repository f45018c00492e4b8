// Elapsed time from the performance counter, the finest clock Windows offers: the one
// clock of every bench program.
#pragma once

#include <windows.h>

namespace bench {

class Stopwatch {
public:
    Stopwatch() noexcept { Restart(); }
    void Restart() noexcept { ::QueryPerformanceCounter(&start_); }
    // The counter's value at the start, for times that other processes took from it.
    LONGLONG StartTicks() const noexcept { return start_.QuadPart; }
    double Seconds() const noexcept {
        LARGE_INTEGER now, frequency;
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
    }
    double Milliseconds() const noexcept { return 1000.0 * Seconds(); }

private:
    LARGE_INTEGER start_{};
};

}  // namespace bench
