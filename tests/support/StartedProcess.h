// A program of the prefix started by a test or the bench, in its own folder, and ended
// when its owner goes: no run leaves one behind.
#pragma once

#include "Handles.h"

#include <windows.h>

#include <string>
#include <vector>

namespace TestSupport {

class StartedProcess {
public:
    // Starts `exe` (a Windows path) with `args`; Started() says whether it runs, Error()
    // why not.
    StartedProcess(const std::string& exe, const std::vector<std::string>& args);
    StartedProcess(StartedProcess&&) noexcept = default;
    StartedProcess& operator=(StartedProcess&&) noexcept = default;
    ~StartedProcess() { Kill(); }

    bool Started() const noexcept { return static_cast<bool>(process_); }
    DWORD Error() const noexcept { return error_; }
    HANDLE Handle() const noexcept { return process_.Get(); }
    DWORD Id() const noexcept { return id_; }
    DWORD ThreadId() const noexcept { return threadId_; }
    bool Running() const noexcept;
    // Ends the program at once if it still runs, and waits a moment for it to go.
    void Kill() noexcept;

private:
    Base::UniqueHandle process_;
    DWORD id_ = 0;
    DWORD threadId_ = 0;
    DWORD error_ = 0;
};

// A command line with each argument quoted where it holds a space.
std::string CommandLine(const std::string& exe, const std::vector<std::string>& args);

}  // namespace TestSupport
