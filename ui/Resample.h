// Smooth scaling of small pictures (the side picture, button glyphs) to the display's
// scale: each pixel blends the four source pixels nearest its centre, so that edges
// come out soft rather than as doubled pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ui {

// `source`: width × height pixels 0xAARRGGBB, top-down, each channel blended alike (so
// colours with alpha must come premultiplied). Answers width × height of the target size
// in the same form.
std::vector<std::uint32_t> ResampleBilinear(const std::vector<std::uint32_t>& source, int width, int height,
                                            int targetWidth, int targetHeight);

// The DIB format of such pixels, for GetDIBits and SetDIBitsToDevice.
inline BITMAPINFO TopDown32(int width, int height) noexcept {
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(format.bmiHeader), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return format;
}

}  // namespace ui
