// Pixels as the window layer works on them (the resampler's form): 32 bits each,
// 0xAARRGGBB, rows top-down; read from a bitmap and drawn onto a device context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ui {

// The DIB format of such pixels, for GetDIBits, SetDIBitsToDevice and CreateDIBSection.
inline BITMAPINFO TopDown32(int width, int height) noexcept {
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(format.bmiHeader), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return format;
}

// The width × height pixels of `bitmap`; empty when they cannot be read. What the top
// byte holds depends on the bitmap: its alpha where it has one, zero for a bitmap of
// fewer bits.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height);

// Draws width × height `pixels` at (x, y) of `dc`, unblended.
void DrawPixels(HDC dc, int x, int y, const std::vector<std::uint32_t>& pixels, int width, int height) noexcept;

}  // namespace ui
