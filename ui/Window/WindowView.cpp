// The calls of a window view.
#include "Window/WindowView.h"

#include "AnsiText.h"

namespace ui {

// Read in UTF-16 and converted: Windows documents the 8-bit length as an estimate made
// for double-byte code pages, not for UTF-8's three bytes to a UTF-16 unit.
std::string WindowView::Text() const { return Base::Narrow(WideText()); }

std::wstring WindowView::WideText() const {
    const int length = ::GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int copied = ::GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()));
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
