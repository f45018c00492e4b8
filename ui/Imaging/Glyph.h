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
    void Draw(HDC dc, int x, int y, bool enabled, COLORREF face, int dpi);

private:
    // What a drawing of the glyph is made from; the system's button shades emboss it.
    struct Look {
        int dpi = 0;
        bool enabled = true;
        std::uint32_t face = 0;
        std::uint32_t highlight = 0;
        std::uint32_t shadow = 0;
        bool operator==(const Look&) const = default;
    };
    // The glyph laid onto the face at its own size.
    std::vector<std::uint32_t> Compose(const Look& look) const;

    int width_ = 0;
    int height_ = 0;
    int count_ = 1;
    std::vector<std::uint32_t> pixels_;  // top-down, 0x00RRGGBB
    std::uint32_t transparent_ = 0;
    // The last drawing, scaled: made again only when its look changes, not on every paint.
    Look drawnLook_;
    std::vector<std::uint32_t> drawn_;
};

}  // namespace ui
