// Running a Windows program of the prefix (such as reg.exe) with its output in a pipe:
// an independent reader of what the setup wrote.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace TestSupport {

struct CapturedRun {
    DWORD exitCode = 0;
    std::string output;  // stdout and stderr together
};

// Runs `commandLine` without a window and waits for it, at most `timeout`; raises
// std::runtime_error when it cannot be started or does not finish in time.
CapturedRun RunCaptured(std::string commandLine, std::chrono::milliseconds timeout);

}  // namespace TestSupport
