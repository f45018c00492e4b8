// Windows of our own classes: every such class has the same window procedure, one
// dispatch thunk that finds the C++ object of the window and catches whatever escapes
// it, so that no exception ever unwinds into user32. What becomes of such an exception
// is the business of whoever installs the reporter (the application: its error box).
#pragma once

#include "Window/WindowView.h"

#include <windows.h>

#include <string>

namespace ui {

class WindowIcons;

// Called inside the catch block that took an exception escaping a window's handler (or
// the form's keyboard rules); must not raise. Without one the exception is dropped.
using EscapedExceptionReporter = void (*)() noexcept;

// Installs `reporter` (nullptr for none) and answers the one it replaces.
EscapedExceptionReporter SetEscapedExceptionReporter(EscapedExceptionReporter reporter) noexcept;

// Hands the exception being handled to the installed reporter. Call only inside a catch
// block; never raises.
void ReportEscapedException() noexcept;

// The object that a window's messages reach. It holds the window as a view: a control's
// window goes with its parent, and a WindowOwner destroys its own.
class MessageTarget : public WindowView {
public:
    MessageTarget() = default;
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;
    // Detaches from the window: later messages go to the default procedure.
    virtual ~MessageTarget();

    // The object behind a window of one of our classes, or nullptr.
    static MessageTarget* Of(HWND window) noexcept;
    // Whether this object is a form (Form::Of): a flag the form sets, since the program is
    // built without run-time type information and so without dynamic_cast.
    bool IsForm() const noexcept { return isForm_; }

protected:
    // Registers `className` on first use (our thunk, arrow cursor, no background brush:
    // each class paints its own; `classIcons`, when given, as its icons) and creates a
    // window bound to this object. Raises PlatformError when the window cannot be created.
    HWND CreateBoundWindow(const char* className, DWORD exStyle, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menuOrId, const std::string& text,
                           const WindowIcons* classIcons = nullptr);

    // What this window does with a message; Default() for everything it does not handle.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void Detach() noexcept;
    // For views of standard controls, which are not bound to this object.
    using WindowView::SetHandle;
    void MarkAsForm() noexcept { isForm_ = true; }

private:
    friend LRESULT CALLBACK DispatchThunk(HWND, UINT, WPARAM, LPARAM);
    bool bound_ = false;
    bool isForm_ = false;
};

// A top-level window of ours that this object owns: the one place where such a window
// is destroyed (forms and the application window). A class whose members the window
// uses (fonts, icons) destroys it in its own destructor, before they go.
class WindowOwner : public MessageTarget {
public:
    ~WindowOwner() override { DestroyWindow(); }

    // Detached first, so that nothing reaches this object while the window and its
    // children go; does nothing when there is no window.
    void DestroyWindow() noexcept;
};

}  // namespace ui
