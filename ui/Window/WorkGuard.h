// The answers of the program's windows while long work runs inside a form's click handler
// and the queue is only looked at (QueueLook.h). What can then arrive are messages sent by
// other threads and processes: none may end the work from outside or start a second run
// of it inside the first. The session's end is refused, with a reason Windows shows; a
// close, a click and the system commands that would run a loop of their own (which reads
// input) are ignored; everything else is answered as at any other time.
#pragma once

#include <windows.h>

namespace ui {

class Form;

// Held for the work's duration on one form; no modal form may be shown while it lives.
class WorkGuard {
public:
    // `reason` is what Windows shows beside the program when it holds off the session's
    // end (ShutdownBlockReasonCreate on `form`'s window).
    WorkGuard(const Form& form, const wchar_t* reason) noexcept;
    ~WorkGuard() { End(); }
    WorkGuard(const WorkGuard&) = delete;
    WorkGuard& operator=(const WorkGuard&) = delete;

    // The work is over: the windows answer as usual again, the reason goes. Once only.
    void End() noexcept;

private:
    HWND window_;
    bool reasonHeld_ = false;
    bool active_ = true;
};

// What a window of the program answers to `message` while a WorkGuard lives, in `answer`;
// false for a message it answers as usual (and always when no guard lives).
bool AnsweredDuringWork(UINT message, WPARAM wParam, LRESULT& answer) noexcept;

}  // namespace ui
