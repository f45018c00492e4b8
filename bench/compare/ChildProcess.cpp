// Starting, watching and ending a contender.
#include "ChildProcess.h"

#include "RemoteWindow.h"

#include <psapi.h>

#include <algorithm>
#include <stdexcept>

namespace BenchCompare {

namespace {
// Often enough to see memory grow with the payload, rarely enough not to slow the run.
constexpr DWORD kSampleMs = 20;
}  // namespace

void MemoryPeaks::Sample(HANDLE process) noexcept {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
        return;
    privateBytes = std::max<unsigned long long>(
        privateBytes, std::max<unsigned long long>(counters.PeakPagefileUsage, counters.PrivateUsage));
    workingSet = std::max<unsigned long long>(workingSet, counters.PeakWorkingSetSize);
}

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) : process_(exe, args) {
    if (!process_.Started())
        throw std::runtime_error("cannot start " + exe + " (error " + std::to_string(process_.Error()) + ")");
}

HWND ChildProcess::VisibleWindow(const char* className) const {
    if (!className) return UiDriver::ShownThreadWindow(process_.ThreadId());
    for (HWND window : UiDriver::TopWindows(process_.Id(), className)) {
        if (UiDriver::ShowsOnScreen(window)) return window;
    }
    return nullptr;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, MemoryPeaks& peaks) const {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        peaks.Sample(process_.Handle());
        if (::WaitForSingleObject(process_.Handle(), kSampleMs) == WAIT_OBJECT_0) return true;
        if (::GetTickCount64() >= deadline) return false;
    }
}

DWORD ChildProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process_.Handle(), &code);
    return code;
}

}  // namespace BenchCompare
