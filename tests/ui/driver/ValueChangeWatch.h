// Watching a window's EVENT_OBJECT_VALUECHANGE as an assistive tool does: a win-event hook
// out of context, whose events reach this thread when it handles its messages.
#pragma once

#include <windows.h>

#include <cstddef>

namespace UiDriver {

class ValueChangeWatch {
public:
    // Events of `window`'s client area itself from the thread `threadId` of process `processId`.
    ValueChangeWatch(HWND window, DWORD processId, DWORD threadId);
    ~ValueChangeWatch();
    ValueChangeWatch(const ValueChangeWatch&) = delete;
    ValueChangeWatch& operator=(const ValueChangeWatch&) = delete;

    // Handles this thread's waiting messages (the events among them) and answers how many
    // events came since the last call. Other messages are dispatched as the loop would.
    std::size_t Take();
    // How many of the events that came were about anything else (another window, object or child).
    std::size_t Others() const noexcept { return others_; }

private:
    static void CALLBACK Received(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                  DWORD thread, DWORD time);

    HWND window_;
    HWINEVENTHOOK hook_ = nullptr;
    std::size_t count_ = 0;
    std::size_t others_ = 0;
};

}  // namespace UiDriver
