// Starting, watching and ending the setup program under test.
#include "SetupProcess.h"

#include "Handles.h"
#include "RemoteWindow.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>

namespace UiDriver {

SetupProcess::SetupProcess(const std::string& exePath) : process_(exePath, {}) {
    if (!process_.Started())
        throw DriverError("cannot start " + exePath + " (error " + std::to_string(process_.Error()) + ")");
}

bool SetupProcess::Running() const { return process_.Running(); }

std::optional<DWORD> SetupProcess::WaitForExit(Duration timeout) const {
    if (::WaitForSingleObject(process_.Handle(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.Handle(), &code);
    return code;
}

void SetupProcess::Kill() { process_.Kill(); }

std::vector<std::string> SetupProcess::Modules() const {
    // A failed snapshot is INVALID_HANDLE_VALUE, as for a file.
    const Base::UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, Id()));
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
    return TopWindows(Id(), className);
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
