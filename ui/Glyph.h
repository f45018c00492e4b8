// A button glyph: a 16-colour bitmap whose lower-left pixel names the transparent
// colour. A bitmap twice as wide as high holds two images, enabled then disabled; a
// single image is embossed in the button's shades when the button is disabled.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ui {

class Glyph {
public:
    Glyph() = default;
    // An empty glyph when the resource is missing, so that the button shows its text only.
    static Glyph Load(HMODULE module, int resourceId);

    bool Empty() const noexcept { return pixels_.empty(); }
    int Width() const noexcept { return Empty() ? 0 : width_ / count_; }
    int Height() const noexcept { return height_; }

    // At its own size at 96 DPI, smoothly scaled to `dpi` otherwise.
    void Draw(HDC dc, int x, int y, bool enabled, COLORREF face, int dpi) const;

private:
    int width_ = 0;
    int height_ = 0;
    int count_ = 1;
    std::vector<std::uint32_t> pixels_;  // top-down, 0x00RRGGBB
    std::uint32_t transparent_ = 0;
};

}  // namespace ui
