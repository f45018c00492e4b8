// The process's current directory moved to a folder for a while, and put back when the
// guard ends, whatever the test did meanwhile.
#pragma once

#include <string>

namespace TestSupport {

class CurrentDirectoryMoved {
public:
    explicit CurrentDirectoryMoved(const std::string& folder);
    ~CurrentDirectoryMoved();
    CurrentDirectoryMoved(const CurrentDirectoryMoved&) = delete;
    CurrentDirectoryMoved& operator=(const CurrentDirectoryMoved&) = delete;

    // Whether `folder` became the current directory; tests assert it.
    bool Entered() const noexcept { return entered_; }

private:
    std::string saved_;
    bool entered_ = false;
};

}  // namespace TestSupport
