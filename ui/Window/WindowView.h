// A view of a window: the calls that every window answers, on a handle that another
// object owns. Holding a view never keeps a window alive, and dropping one never
// destroys it; the owner (a form, the application, a parent window) does that.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class WindowView {
public:
    WindowView() = default;
    explicit WindowView(HWND window) noexcept : hwnd_(window) {}

    HWND Handle() const noexcept { return hwnd_; }

    std::string Text() const;
    // The window text as the system holds it, for callers that answer in UTF-16.
    std::wstring WideText() const;
    // Sets the window text and has the window repaint.
    void SetText(const std::string& text) const;

    // The window's own visibility (its WS_VISIBLE style), whatever its parents show.
    bool Visible() const noexcept;
    bool Enabled() const noexcept;

protected:
    void SetHandle(HWND window) noexcept { hwnd_ = window; }

private:
    HWND hwnd_ = nullptr;
};

}  // namespace ui
