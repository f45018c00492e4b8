// Starting, watching and ending the setup program under test.
#include "SetupProcess.h"

#include "RemoteWindow.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>

namespace UiDriver {

SetupProcess::SetupProcess(const std::string& exePath) {
    std::string folder = exePath.substr(0, exePath.find_last_of("\\/") + 1);
    std::string commandLine = "\"" + exePath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        throw DriverError("cannot start " + exePath + " (error " + std::to_string(::GetLastError()) + ")");
    ::CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
}

SetupProcess::~SetupProcess() { Kill(); }

bool SetupProcess::Running() const {
    return process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> SetupProcess::WaitForExit(Duration timeout) const {
    if (::WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.Get(), &code);
    return code;
}

void SetupProcess::Kill() {
    if (!Running()) return;
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
}

std::vector<std::string> SetupProcess::Modules() const {
    // A failed snapshot is INVALID_HANDLE_VALUE, as for a file.
    const Base::UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id_));
    if (!snapshot) throw DriverError("cannot list the program's modules");
    std::vector<std::string> paths;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = ::Module32First(snapshot.Get(), &module); more; more = ::Module32Next(snapshot.Get(), &module)) {
        std::string path = module.szExePath;
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<HWND> SetupProcess::Windows(const std::string& className) const {
    struct Search {
        DWORD id;
        const std::string* className;
        std::vector<HWND> found;
    } search{id_, &className, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == s->id && ClassName(window) == *s->className) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND SetupProcess::WaitForWindow(const std::string& className, Duration timeout) const {
    return WaitFor(
        [&]() -> HWND {
            for (HWND window : Windows(className))
                if (::IsWindowVisible(window)) return window;
            return nullptr;
        },
        timeout);
}

HWND SetupProcess::WaitForMessageBox(const std::string& title, Duration timeout) const {
    return WaitFor(
        [&]() -> HWND {
            for (HWND window : Windows("#32770")) {
                if (!::IsWindowVisible(window)) continue;
                char text[256] = {};
                ::GetWindowTextA(window, text, sizeof text);
                if (title == text) return window;
            }
            return nullptr;
        },
        timeout);
}

}  // namespace UiDriver
