// Painting and laying out a panel.
#include "Control/Panel.h"

#include "Window/Form.h"

namespace ui {

void Panel::Create(Container& parent, int id, const Bounds& bounds, Bevel bevel, int bevelWidth, COLORREF color) {
    bevel_ = bevel;
    bevelWidth_ = bevelWidth;
    CreateContainer(parent, "TPanel", id, bounds, "");
    color_ = color;
}

void Panel::AlignChild(Control& child, Align align) {
    aligned_.emplace_back(&child, align);
    Realign();
}

void Panel::ApplyDpi() {
    ContainerControl::ApplyDpi();
    Realign();
}

// In device pixels: the panel's own size is already scaled, the bevel is scaled here.
void Panel::Realign() noexcept {
    RECT area;
    ::GetClientRect(Handle(), &area);
    const int bevel = Scaled(bevelWidth_);
    if (bevel_ != Bevel::None) ::InflateRect(&area, -bevel, -bevel);
    for (auto& [child, align] : aligned_) {
        if (align != Align::Bottom || !child->Visible()) continue;
        RECT r;
        ::GetWindowRect(child->Handle(), &r);
        const int height = r.bottom - r.top;
        child->PlaceInPixels({area.left, area.bottom - height, area.right - area.left, height});
        area.bottom -= height;
    }
    for (auto& [child, align] : aligned_) {
        if (align == Align::Client) {
            child->PlaceInPixels({area.left, area.top, area.right - area.left, area.bottom - area.top});
        }
    }
}

void Panel::Paint(HDC dc) {
    RECT r = PaintBackground(dc);
    if (bevel_ == Bevel::None) return;
    const COLORREF topLeft = ::GetSysColor(bevel_ == Bevel::Lowered ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF bottomRight = ::GetSysColor(bevel_ == Bevel::Lowered ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    const int bevel = Scaled(bevelWidth_);
    for (int i = 0; i < bevel && r.right > r.left && r.bottom > r.top; ++i) {
        RECT edge{r.left, r.top, r.right, r.top + 1};
        ::FillRect(dc, &edge, OwnerForm().Brushes().Get(topLeft));
        edge = {r.left, r.top, r.left + 1, r.bottom};
        ::FillRect(dc, &edge, OwnerForm().Brushes().Get(topLeft));
        edge = {r.left, r.bottom - 1, r.right, r.bottom};
        ::FillRect(dc, &edge, OwnerForm().Brushes().Get(bottomRight));
        edge = {r.right - 1, r.top, r.right, r.bottom};
        ::FillRect(dc, &edge, OwnerForm().Brushes().Get(bottomRight));
        ::InflateRect(&r, -1, -1);
    }
}

LRESULT Panel::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Realign();
        return 0;
    case kChildVisibilityChanged:
        Realign();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace ui
