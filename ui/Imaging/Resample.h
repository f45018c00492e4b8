// Smooth scaling of small pictures (the side picture, button glyphs) to the display's
// scale: each pixel blends the four source pixels nearest its centre, so that edges
// come out soft rather than as doubled pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// `source`: width × height pixels 0xAARRGGBB, top-down, each channel blended alike (so
// colours with alpha must come premultiplied). Answers width × height of the target size
// in the same form.
std::vector<std::uint32_t> ResampleBilinear(const std::vector<std::uint32_t>& source, int width, int height,
                                            int targetWidth, int targetHeight);

}  // namespace ui
