// Decoding a JPEG held in the program's resources into a device-independent bitmap.
#pragma once

#include "Window/GdiHandles.h"

namespace ui {

struct DecodedPicture {
    UniqueBitmap bitmap;  // 24-bit DIB section, empty when there is no picture
    int width = 0;
    int height = 0;
};

// Decodes `size` bytes of JPEG data. An empty picture when the data cannot be decoded.
DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size);

// The JPEG resource `id` of type `type` in `module`, decoded; empty when it is missing.
DecodedPicture LoadJpegResource(HMODULE module, const char* type, int id);

}  // namespace ui
