// Starting and ending a program of the prefix.
#include "StartedProcess.h"

namespace TestSupport {

std::string CommandLine(const std::string& exe, const std::vector<std::string>& args) {
    std::string line = "\"" + exe + "\"";
    for (const std::string& arg : args)
        line += arg.find(' ') == std::string::npos ? " " + arg : " \"" + arg + "\"";
    return line;
}

StartedProcess::StartedProcess(const std::string& exe, const std::vector<std::string>& args) {
    std::string commandLine = CommandLine(exe, args);
    const std::string folder = exe.substr(0, exe.find_last_of("\\/") + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        error_ = ::GetLastError();
        return;
    }
    ::CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    threadId_ = info.dwThreadId;
}

bool StartedProcess::Running() const noexcept {
    return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

void StartedProcess::Kill() noexcept {
    if (!Running()) return;
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
}

}  // namespace TestSupport
