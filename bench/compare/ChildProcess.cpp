// Starting, watching and ending a contender.
#include "ChildProcess.h"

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

std::string CommandLine(const std::string& exe, const std::vector<std::string>& args) {
    std::string line = "\"" + exe + "\"";
    for (const std::string& arg : args)
        line += arg.find(' ') == std::string::npos ? " " + arg : " \"" + arg + "\"";
    return line;
}

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) {
    std::string commandLine = CommandLine(exe, args);
    const std::string folder = exe.substr(0, exe.find_last_of('\\') + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    clock_.Restart();
    if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        throw std::runtime_error("cannot start " + exe + " (error " + std::to_string(::GetLastError()) + ")");
    ::CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    threadId_ = info.dwThreadId;
}

ChildProcess::~ChildProcess() { Kill(); }

namespace {

// Shown: visible and of some size. Our setup's application window, which holds the
// taskbar button, shows with no size just before the main window does.
bool Shows(HWND window, DWORD processId) noexcept {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    RECT rect{};
    return owner == processId && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) &&
           !::IsRectEmpty(&rect);
}

}  // namespace

HWND ChildProcess::VisibleWindow(const char* className) const {
    if (className) {
        // Looked up by class: while no such window exists that is one question to Wine's
        // window server, where walking every window asks a few for each. The install being
        // timed waits behind the server's answers, since each file it opens asks it too.
        for (HWND window = ::FindWindowExA(nullptr, nullptr, className, nullptr); window;
             window = ::FindWindowExA(nullptr, window, className, nullptr)) {
            if (Shows(window, id_)) return window;
        }
        return nullptr;
    }
    // Any class: the windows of the process's first thread, which makes the windows of
    // every contender here; the server lists them for that thread alone.
    struct Search {
        DWORD id;
        HWND found;
    } search{id_, nullptr};
    ::EnumThreadWindows(
        threadId_,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!Shows(window, s->id)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, MemoryPeaks& peaks) const {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        peaks.Sample(process_.Get());
        if (::WaitForSingleObject(process_.Get(), kSampleMs) == WAIT_OBJECT_0) return true;
        if (::GetTickCount64() >= deadline) return false;
    }
}

DWORD ChildProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process_.Get(), &code);
    return code;
}

void ChildProcess::Kill() noexcept {
    if (!process_ || ::WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0) return;
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
}

}  // namespace BenchCompare
