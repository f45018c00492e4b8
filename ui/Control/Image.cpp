// Painting the picture control.
#include "Control/Image.h"

#include "Imaging/Pixels.h"
#include "Imaging/Resample.h"
#include "Window/Form.h"

namespace ui {

void Image::Create(Container& parent, int id, const Bounds& bounds) {
    CreateCustom(parent, "TImage", WS_VISIBLE, 0, id, bounds, "");
}

void Image::SetPicture(DecodedPicture picture) {
    picture_ = std::move(picture);
    scaled_.clear();
    scaledDpi_ = 0;
    Invalidate();
}

const std::vector<std::uint32_t>& Image::ScaledPixels(int dpi) {
    if (scaledDpi_ == dpi) return scaled_;
    scaled_.clear();
    scaledDpi_ = dpi;
    std::vector<std::uint32_t> pixels = ReadPixels(picture_.bitmap.Get(), picture_.width, picture_.height);
    if (!pixels.empty()) {
        for (auto& p : pixels) p &= 0x00FFFFFF;
        scaled_ = ResampleBilinear(pixels, picture_.width, picture_.height, Scale(picture_.width, dpi),
                                   Scale(picture_.height, dpi));
    }
    return scaled_;
}

void Image::Paint(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    HBRUSH background = OwnerForm().Brushes().Get(color_);
    if (!picture_.bitmap) {
        ::FillRect(dc, &r, background);
        return;
    }
    const int dpi = OwnerForm().Dpi();
    const int width = Scale(picture_.width, dpi), height = Scale(picture_.height, dpi);
    // Only the uncovered parts get the background, so the picture does not flicker.
    RECT right{width, 0, r.right, r.bottom};
    RECT below{0, height, width, r.bottom};
    if (right.right > right.left) ::FillRect(dc, &right, background);
    if (below.bottom > below.top) ::FillRect(dc, &below, background);
    if (dpi != kDefaultDpi) {
        DrawPixels(dc, 0, 0, ScaledPixels(dpi), width, height);
        return;
    }
    UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    if (!memory) return;
    SelectScope selected(memory.Get(), picture_.bitmap.Get());
    ::BitBlt(dc, 0, 0, picture_.width, picture_.height, memory.Get(), 0, 0, SRCCOPY);
}

LRESULT Image::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return IsPaintMessage(message) ? HandlePaintMessage(message, wParam) : Default(message, wParam, lParam);
}

}  // namespace ui
