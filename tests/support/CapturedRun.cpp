// A program run with its output read from a pipe while it runs, so that a full pipe
// never stalls it, and ended when it overstays.
#include "CapturedRun.h"

#include "Handles.h"

#include <stdexcept>

namespace TestSupport {

CapturedRun RunCaptured(std::string commandLine, std::chrono::milliseconds timeout) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Base::UniqueHandle readEnd, writeEnd;
    if (!::CreatePipe(readEnd.Put(), writeEnd.Put(), &inherit, 0)) throw std::runtime_error("cannot make a pipe");
    ::SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = writeEnd.Get();
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &info)) {
        throw std::runtime_error("cannot run " + commandLine);
    }
    Base::UniqueHandle process(info.hProcess), thread(info.hThread);
    writeEnd.Reset();  // so that the pipe ends when the program does

    CapturedRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(readEnd.Get(), nullptr, 0, nullptr, &available, nullptr)) break;  // ended
        if (available > 0) {
            std::string chunk(available, '\0');
            DWORD read = 0;
            if (!::ReadFile(readEnd.Get(), chunk.data(), available, &read, nullptr)) break;
            run.output.append(chunk, 0, read);
            continue;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::TerminateProcess(process.Get(), 1);
            throw std::runtime_error("timed out: " + commandLine);
        }
        ::Sleep(10);
    }
    if (::WaitForSingleObject(process.Get(), 5000) != WAIT_OBJECT_0) throw std::runtime_error("did not end: " + commandLine);
    ::GetExitCodeProcess(process.Get(), &run.exitCode);
    return run;
}

}  // namespace TestSupport
