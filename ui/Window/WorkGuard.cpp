// Refusing the session's end and ignoring closes and clicks during long work.
#include "Window/WorkGuard.h"

#include "Window/Form.h"

namespace ui {

namespace {

int guards = 0;  // one thread has windows: no lock

// The system commands whose default runs a loop of its own that reads input (moving,
// sizing, the window menu) or closes the window.
bool StartsALoopOrCloses(WPARAM command) noexcept {
    switch (command & 0xFFF0) {
    case SC_CLOSE:
    case SC_MOVE:
    case SC_SIZE:
    case SC_KEYMENU:
    case SC_MOUSEMENU:
        return true;
    default:
        return false;
    }
}

bool WorkRunning() noexcept { return guards > 0; }

}  // namespace

WorkGuard::WorkGuard(const Form& form, const wchar_t* reason) noexcept : window_(form.Handle()) {
    ++guards;
    reasonHeld_ = window_ && ::ShutdownBlockReasonCreate(window_, reason);
}

void WorkGuard::End() noexcept {
    if (!active_) return;
    active_ = false;
    --guards;
    if (reasonHeld_) ::ShutdownBlockReasonDestroy(window_);
}

bool AnsweredDuringWork(UINT message, WPARAM wParam, LRESULT& answer) noexcept {
    if (!WorkRunning()) return false;
    switch (message) {
    case WM_QUERYENDSESSION:
        // Ended now, the session would end the setup in the middle of writing files.
        answer = FALSE;
        return true;
    case WM_CLOSE:
        answer = 0;
        return true;
    case WM_SYSCOMMAND:
        if (!StartsALoopOrCloses(wParam)) return false;
        answer = 0;
        return true;
    case WM_COMMAND:
        // A click sent to a button meanwhile (BM_CLICK from another program) would run
        // its handler inside the work.
        if (HIWORD(wParam) != BN_CLICKED) return false;
        answer = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace ui
