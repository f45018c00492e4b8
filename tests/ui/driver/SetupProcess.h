// A setup program started by the driver: its process, its top-level windows and its
// end. The destructor ends a program that is still running, so no test leaves one behind.
#pragma once

#include "Wait.h"
#include "support/StartedProcess.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace UiDriver {

class SetupProcess {
public:
    // Starts `exePath` (a Windows path) in its own folder; raises DriverError on failure.
    explicit SetupProcess(const std::string& exePath);
    SetupProcess(SetupProcess&&) noexcept = default;
    SetupProcess& operator=(SetupProcess&&) noexcept = default;

    DWORD Id() const noexcept { return process_.Id(); }
    bool Running() const;
    // Waits for the program to end; answers its exit code, or nothing on timeout.
    std::optional<DWORD> WaitForExit(Duration timeout = kWindowTimeout) const;
    // Ends the program at once if it still runs.
    void Kill();

    // The full paths of the modules loaded into the program, in lower case.
    std::vector<std::string> Modules() const;

    // The program's top-level windows of `className` (hidden ones too).
    std::vector<HWND> Windows(const std::string& className) const;
    // Waits for a visible top-level window of `className`; null on timeout.
    HWND WaitForWindow(const std::string& className, Duration timeout = kWindowTimeout) const;
    // Waits for a visible message box (dialog class "#32770") titled `title`; null on timeout.
    HWND WaitForMessageBox(const std::string& title, Duration timeout = kWindowTimeout) const;

private:
    TestSupport::StartedProcess process_;
};

}  // namespace UiDriver
