// Starting and joining a test's own thread.
#include "support/Thread.h"

#include "PlatformError.h"

#include <utility>

namespace TestSupport {

Thread::Thread(std::function<void()> body) : body_(std::move(body)) {
    handle_.Reset(::CreateThread(nullptr, 0, &Thread::Run, this, 0, nullptr));
    if (!handle_) Base::RaiseLastError("CreateThread");
}

void Thread::Join() {
    if (!handle_) return;
    ::WaitForSingleObject(handle_.Get(), INFINITE);
    handle_.Reset();
}

DWORD WINAPI Thread::Run(void* self) {
    static_cast<Thread*>(self)->body_();
    return 0;
}

}  // namespace TestSupport
