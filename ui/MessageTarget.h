// Windows of our own classes: every such class has the same window procedure, one
// dispatch thunk that finds the C++ object of the window and catches whatever escapes
// it, so that no exception ever unwinds into user32.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class MessageTarget {
public:
    MessageTarget() = default;
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;
    // Detaches from the window: later messages go to the default procedure.
    virtual ~MessageTarget();

    HWND Handle() const noexcept { return hwnd_; }

    // The object behind a window of one of our classes, or nullptr.
    static MessageTarget* Of(HWND window) noexcept;

protected:
    // Registers `className` on first use (our thunk, arrow cursor, no background brush:
    // each class paints its own) and creates a window bound to this object.
    // Raises PlatformError when the window cannot be created.
    HWND CreateBoundWindow(const char* className, DWORD exStyle, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menuOrId, const std::string& text);

    // What this window does with a message; Default() for everything it does not handle.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    void Detach() noexcept;
    // For views of standard controls, which are not bound to this object.
    void SetHandle(HWND window) noexcept { hwnd_ = window; }

private:
    friend LRESULT CALLBACK DispatchThunk(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    bool bound_ = false;
};

}  // namespace ui
