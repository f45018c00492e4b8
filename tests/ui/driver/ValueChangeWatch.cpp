// The value-change hook of the tests: one watch at a time per thread, found by its hook.
#include "ValueChangeWatch.h"

#include "RemoteWindow.h"

#include <map>

namespace UiDriver {

namespace {

thread_local std::map<HWINEVENTHOOK, ValueChangeWatch*> watches;

}  // namespace

ValueChangeWatch::ValueChangeWatch(HWND window, DWORD processId, DWORD threadId) : window_(window) {
    hook_ = ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &Received, processId,
                              threadId, WINEVENT_OUTOFCONTEXT);
    if (!hook_) throw DriverError("SetWinEventHook failed");
    watches[hook_] = this;
}

ValueChangeWatch::~ValueChangeWatch() {
    ::UnhookWinEvent(hook_);
    watches.erase(hook_);
}

std::size_t ValueChangeWatch::Take() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    const std::size_t taken = count_;
    count_ = 0;
    return taken;
}

void CALLBACK ValueChangeWatch::Received(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                         DWORD, DWORD) {
    const auto found = watches.find(hook);
    if (found == watches.end() || event != EVENT_OBJECT_VALUECHANGE) return;
    ValueChangeWatch& watch = *found->second;
    if (window == watch.window_ && object == OBJID_CLIENT && child == CHILDID_SELF) {
        ++watch.count_;
    } else {
        ++watch.others_;
    }
}

}  // namespace UiDriver
