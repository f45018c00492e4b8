// Loading a window's icons at the display's scale and handing them to the window.
#include "Icons.h"

#include "Dpi.h"
#include "Pixels.h"
#include "Resample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

HICON LoadSized(HMODULE module, int resourceId, int width, int height) noexcept {
    return static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, width, height, 0));
}

// Premultiplied 0xAARRGGBB pixels of an icon: its own alpha where it has one, otherwise
// opaque where its mask says so.
bool IconPixels(HICON icon, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) return false;
    UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP shape{};
    if (!color || !::GetObjectA(color.Get(), sizeof(shape), &shape)) return false;
    width = shape.bmWidth;
    height = shape.bmHeight;
    pixels = ReadPixels(color.Get(), width, height);
    const std::vector<std::uint32_t> transparent = ReadPixels(mask.Get(), width, height);
    if (pixels.empty() || transparent.empty()) return false;
    const bool hasAlpha = std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t p = pixels[i];
        if (!hasAlpha) p = (transparent[i] & 0xFFFFFF) ? 0 : (p | 0xFF000000u);
        const std::uint32_t a = p >> 24;
        std::uint32_t premultiplied = a << 24;
        for (int shift = 0; shift <= 16; shift += 8) premultiplied |= (((p >> shift) & 0xFF) * a / 255) << shift;
        pixels[i] = premultiplied;
    }
    return true;
}

// Premultiplied pixels of width × height drawn at size × size with the smooth filter, as
// an icon with an alpha channel.
HICON SmoothIcon(const std::vector<std::uint32_t>& source, int width, int height, int size) {
    const std::vector<std::uint32_t> pixels = ResampleBilinear(source, width, height, size, size);
    if (pixels.empty()) return nullptr;

    BITMAPINFO format = TopDown32(size, size);
    void* bits = nullptr;
    UniqueBitmap color(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueBitmap mask(::CreateBitmap(size, size, 1, 1, nullptr));
    if (!color || !mask || !bits) return nullptr;
    // Icons take straight alpha.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i], a = p >> 24;
        std::uint32_t straight = a << 24;
        if (a != 0) {
            for (int shift = 0; shift <= 16; shift += 8) {
                straight |= std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
            }
        }
        out[i] = straight;
    }
    ICONINFO info{TRUE, 0, 0, mask.Get(), color.Get()};
    return ::CreateIconIndirect(&info);
}

// At 96 DPI, and wherever the resource's own image has the size, the icon comes as the
// system loads it; any other size is scaled smoothly from that image, which the system
// would only stretch pixel by pixel.
HICON LoadForDpi(HMODULE module, int resourceId, int size, int dpi) {
    if (dpi != kDefaultDpi) {
        UniqueIcon own(LoadSized(module, resourceId, 0, 0));
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        if (own && IconPixels(own.Get(), width, height, pixels) && (width != size || height != size)) {
            if (HICON scaled = SmoothIcon(pixels, width, height, size)) return scaled;
        }
    }
    return LoadSized(module, resourceId, size, size);
}

}  // namespace

WindowIcons WindowIcons::Load(HMODULE module, int resourceId, int dpi) {
    WindowIcons icons;
    icons.big_.Reset(LoadForDpi(module, resourceId, SystemMetricForDpi(SM_CXICON, dpi), dpi));
    icons.small_.Reset(LoadForDpi(module, resourceId, SystemMetricForDpi(SM_CXSMICON, dpi), dpi));
    return icons;
}

void WindowIcons::ApplyTo(HWND window) const noexcept {
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_.Get()));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_.Get()));
}

}  // namespace ui
