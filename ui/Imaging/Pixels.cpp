// Reading and drawing 32-bit top-down pixels through GDI.
#include "Imaging/Pixels.h"

#include "Window/GdiHandles.h"

namespace ui {

std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height) {
    if (!bitmap || width <= 0 || height <= 0) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO format = TopDown32(width, height);
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc || ::GetDIBits(dc.Get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &format,
                           DIB_RGB_COLORS) != height) {
        return {};
    }
    return pixels;
}

void DrawPixels(HDC dc, int x, int y, const std::vector<std::uint32_t>& pixels, int width, int height) noexcept {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    const BITMAPINFO format = TopDown32(width, height);
    ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                        static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
}

}  // namespace ui
