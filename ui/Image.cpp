// Painting the picture control.
#include "Image.h"

#include "Form.h"

namespace ui {

void Image::Create(Container& parent, int id, const Bounds& bounds) {
    CreateCustom(parent, "TImage", WS_VISIBLE, 0, id, bounds, "");
}

void Image::SetPicture(DecodedPicture picture) {
    picture_ = std::move(picture);
    Invalidate();
}

void Image::Paint(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    HBRUSH background = OwnerForm().Brushes().Get(color_);
    if (!picture_.bitmap) {
        ::FillRect(dc, &r, background);
        return;
    }
    // Only the uncovered parts get the background, so the picture does not flicker.
    RECT right{picture_.width, 0, r.right, r.bottom};
    RECT below{0, picture_.height, picture_.width, r.bottom};
    if (right.right > right.left) ::FillRect(dc, &right, background);
    if (below.bottom > below.top) ::FillRect(dc, &below, background);
    UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    if (!memory) return;
    SelectScope selected(memory.Get(), picture_.bitmap.Get());
    ::BitBlt(dc, 0, 0, picture_.width, picture_.height, memory.Get(), 0, 0, SRCCOPY);
}

LRESULT Image::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return IsPaintMessage(message) ? HandlePaintMessage(message, wParam) : Default(message, wParam, lParam);
}

}  // namespace ui
