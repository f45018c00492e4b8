// A function run on a thread of its own, joined when the owner goes: what the tests use
// instead of std::thread, which the toolchain's win32 thread model does not provide.
#pragma once

#include "Handles.h"

#include <functional>

namespace TestSupport {

class Thread {
public:
    explicit Thread(std::function<void()> body);
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits for the function to return; later calls return at once.
    void Join();

private:
    static DWORD WINAPI Run(void* self);

    std::function<void()> body_;
    Base::UniqueHandle handle_;
};

}  // namespace TestSupport
