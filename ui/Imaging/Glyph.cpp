// Loading button glyphs and drawing them with their transparent colour.
#include "Imaging/Glyph.h"

#include "Imaging/Pixels.h"
#include "Imaging/Resample.h"
#include "Window/Dpi.h"
#include "Window/GdiHandles.h"

namespace ui {

namespace {

std::uint32_t Rgb(COLORREF color) noexcept {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// Dark enough to be part of the drawing when the glyph is embossed.
bool Dark(std::uint32_t pixel) noexcept {
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (r * 30 + g * 59 + b * 11) / 100 < 192;
}

}  // namespace

Glyph Glyph::Load(HMODULE module, int resourceId) {
    Glyph glyph;
    UniqueBitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return glyph;
    BITMAP info{};
    if (!::GetObjectA(bitmap.Get(), sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return glyph;
    std::vector<std::uint32_t> pixels = ReadPixels(bitmap.Get(), info.bmWidth, info.bmHeight);
    if (pixels.empty()) return glyph;
    for (auto& p : pixels) p &= 0x00FFFFFF;
    glyph.width_ = info.bmWidth;
    glyph.height_ = info.bmHeight;
    glyph.count_ = (info.bmWidth % info.bmHeight == 0 && info.bmWidth / info.bmHeight >= 2) ? 2 : 1;
    glyph.transparent_ = pixels[static_cast<std::size_t>(info.bmHeight - 1) * info.bmWidth];
    glyph.pixels_ = std::move(pixels);
    return glyph;
}

void Glyph::Draw(HDC dc, int x, int y, bool enabled, COLORREF face, int dpi) {
    if (Empty()) return;
    const Look look{dpi, enabled, Rgb(face), Rgb(::GetSysColor(COLOR_BTNHIGHLIGHT)),
                    Rgb(::GetSysColor(COLOR_BTNSHADOW))};
    const int w = Width(), h = height_;
    const int scaledW = Scale(w, dpi), scaledH = Scale(h, dpi);
    if (drawn_.empty() || look != drawnLook_) {
        drawn_ = Compose(look);
        // Scaled after it was laid onto the face, so the transparent colour never bleeds in.
        if (scaledW != w || scaledH != h) drawn_ = ResampleBilinear(drawn_, w, h, scaledW, scaledH);
        drawnLook_ = look;
    }
    DrawPixels(dc, x, y, drawn_, scaledW, scaledH);
}

std::vector<std::uint32_t> Glyph::Compose(const Look& look) const {
    const int w = Width();
    const int h = height_;
    const int image = (!look.enabled && count_ >= 2) ? 1 : 0;
    const bool emboss = !look.enabled && count_ < 2;
    auto source = [&](int px, int py) { return pixels_[static_cast<std::size_t>(py) * width_ + image * w + px]; };
    auto inShape = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return false;
        const auto p = source(px, py);
        return p != transparent_ && Dark(p);
    };

    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, look.face);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            auto& target = out[static_cast<std::size_t>(py) * w + px];
            if (emboss) {
                if (inShape(px, py)) {
                    target = look.shadow;
                } else if (inShape(px - 1, py - 1)) {
                    target = look.highlight;
                }
            } else if (const auto p = source(px, py); p != transparent_) {
                target = p;
            }
        }
    }
    return out;
}

}  // namespace ui
