// The calls of a window view.
#include "WindowView.h"

namespace ui {

std::string WindowView::Text() const {
    const int length = ::GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(hwnd_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void WindowView::SetText(const std::string& text) const {
    ::SetWindowTextA(hwnd_, text.c_str());
    if (hwnd_) ::InvalidateRect(hwnd_, nullptr, TRUE);
}

bool WindowView::Visible() const noexcept { return (::GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

bool WindowView::Enabled() const noexcept { return hwnd_ && ::IsWindowEnabled(hwnd_) != FALSE; }

}  // namespace ui
