// A contender started by the probe: the clock starts just before CreateProcess, and the
// process is ended when the owner goes, so a hung contender never outlives a step.
#pragma once

#include "Measurement.h"
#include "Stopwatch.h"
#include "support/StartedProcess.h"

#include <windows.h>

#include <string>
#include <vector>

namespace BenchCompare {

// Peak memory as the process's counters tell it; zero where they cannot be read.
struct MemoryPeaks {
    unsigned long long privateBytes = 0;
    unsigned long long workingSet = 0;
    void Sample(HANDLE process) noexcept;
};

class ChildProcess {
public:
    // Raises std::runtime_error when the program cannot be started.
    ChildProcess(const std::string& exe, const std::vector<std::string>& args);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const noexcept { return process_.Id(); }
    HANDLE Handle() const noexcept { return process_.Handle(); }
    const bench::Stopwatch& Clock() const noexcept { return clock_; }

    // A shown top-level window of the process of `className`, or without a class one of
    // its first thread; null while there is none.
    HWND VisibleWindow(const char* className = nullptr) const;
    // Waits for the process to end, sampling its memory meanwhile; false on timeout.
    bool WaitForExit(DWORD timeoutMs, MemoryPeaks& peaks) const;
    DWORD ExitCode() const;
    void Kill() noexcept { process_.Kill(); }

private:
    // In this order: the clock starts just before the process does.
    bench::Stopwatch clock_;
    TestSupport::StartedProcess process_;
};

}  // namespace BenchCompare
