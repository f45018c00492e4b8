// Painting a group box.
#include "Control/GroupBox.h"

#include "Window/Form.h"

namespace ui {

void GroupBox::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption) {
    CreateContainer(parent, "TGroupBox", id, bounds, caption);
}

void GroupBox::Paint(HDC dc) {
    const RECT r = PaintBackground(dc);
    SelectScope font(dc, font_ ? font_ : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    RECT frame = r;
    frame.top += metrics.tmHeight / 2;
    ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = Text();
    if (caption.empty()) return;
    RECT text{Scaled(8), 0, Scaled(8), metrics.tmHeight};
    ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    ::SetTextColor(dc, fontColor_);
    ::SetBkColor(dc, color_);
    ::SetBkMode(dc, OPAQUE);
    ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
}

LRESULT GroupBox::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) ::InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        const LRESULT result = Default(message, wParam, lParam);
        ::InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace ui
