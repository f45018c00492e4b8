// Running "reg.exe query" with its output in a pipe, and reading its value lines.
#include "RegQuery.h"

#include "Handles.h"
#include "RemoteWindow.h"
#include "Wait.h"

#include <windows.h>

namespace UiDriver {

namespace {

struct Run {
    DWORD exitCode = 0;
    std::string output;
};

Run RunCaptured(std::string commandLine) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    MyTools::UniqueHandle readEnd, writeEnd;
    if (!::CreatePipe(readEnd.Put(), writeEnd.Put(), &inherit, 0)) throw DriverError("cannot make a pipe");
    ::SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = writeEnd.Get();
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &info))
        throw DriverError("cannot run " + commandLine);
    MyTools::UniqueHandle process(info.hProcess), thread(info.hThread);
    writeEnd.Reset();  // so that the pipe ends when the program does

    Run run;
    const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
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
            throw DriverError("timed out: " + commandLine);
        }
        ::Sleep(10);
    }
    if (::WaitForSingleObject(process.Get(), 5000) != WAIT_OBJECT_0) throw DriverError("did not end: " + commandLine);
    ::GetExitCodeProcess(process.Get(), &run.exitCode);
    return run;
}

}  // namespace

std::optional<std::map<std::string, RegValue>> RegQuery(const std::string& key) {
    const Run run = RunCaptured("reg.exe query \"HKEY_CURRENT_USER\\" + key + "\"");
    if (run.exitCode != 0) return std::nullopt;
    // A value line: four spaces, the name, four spaces, the type, four spaces, the data.
    std::map<std::string, RegValue> values;
    const std::string separator = "    ";
    for (const std::string& raw : Lines(run.output)) {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(separator, 0) != 0) continue;
        const auto typeAt = line.find(separator + "REG_", separator.size());
        if (typeAt == std::string::npos) continue;
        const std::string name = line.substr(separator.size(), typeAt - separator.size());
        const auto dataAt = line.find(separator, typeAt + separator.size());
        const std::string type = line.substr(typeAt + separator.size(),
                                             dataAt == std::string::npos ? std::string::npos
                                                                         : dataAt - typeAt - separator.size());
        const std::string data = dataAt == std::string::npos ? "" : line.substr(dataAt + separator.size());
        values[name == "(Default)" ? "" : name] = {type, data};
    }
    return values;
}

}  // namespace UiDriver
