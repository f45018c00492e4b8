// Loading a window's icons at the display's scale and handing them to the window.
#include "Imaging/Icons.h"

#include "Imaging/Pixels.h"
#include "Imaging/Resample.h"
#include "ResourceBytes.h"
#include "StampHooks.h"
#include "Window/Dpi.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace ui {

namespace {

HICON LoadSized(HMODULE module, int resourceId, int width, int height) noexcept {
    return static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, width, height, 0));
}

// The image of icon group `resourceId` that the system's own rule finds best for
// size × size, at the image's own size; nullptr when there is none.
HICON BestImage(HMODULE module, int resourceId, int size) noexcept {
    const char* group = nullptr;
    const char* image = nullptr;
    DWORD groupSize = 0, imageSize = 0;
    if (!Base::FindResourceBytes(module, MAKEINTRESOURCEA(resourceId), RT_GROUP_ICON, group, groupSize) ||
        !group) {
        return nullptr;
    }
    // Both calls only read the bytes; their parameters are not const.
    auto* directory = reinterpret_cast<BYTE*>(const_cast<char*>(group));
    const int imageId = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    if (imageId == 0 || !Base::FindResourceBytes(module, MAKEINTRESOURCEA(imageId), RT_ICON, image, imageSize) ||
        !image) {
        return nullptr;
    }
    // Width and height 0 without LR_DEFAULTSIZE: the image's own size.
    return ::CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image)), imageSize, TRUE, 0x00030000,
                                      0, 0, LR_DEFAULTCOLOR);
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

// The AND mask of an icon with straight-alpha pixels size × size: set where a pixel is
// fully transparent, so that whoever draws the icon through its mask rather than its
// alpha leaves the background there. Rows of whole 16-bit words, as CreateBitmap wants.
std::vector<BYTE> MaskBits(const std::uint32_t* pixels, int size) {
    const std::size_t stride = (static_cast<std::size_t>(size) + 15) / 16 * 2;
    std::vector<BYTE> bits(stride * static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * size + x] >> 24) == 0) {
                bits[y * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    return bits;
}

// Premultiplied pixels of width × height drawn at size × size with the smooth filter, as
// an icon with an alpha channel.
HICON SmoothIcon(const std::vector<std::uint32_t>& source, int width, int height, int size) {
    const std::vector<std::uint32_t> pixels = ResampleBilinear(source, width, height, size, size);
    if (pixels.empty()) return nullptr;

    BITMAPINFO format = TopDown32(size, size);
    void* bits = nullptr;
    UniqueBitmap color(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return nullptr;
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
    const std::vector<BYTE> maskBits = MaskBits(out, size);
    UniqueBitmap mask(::CreateBitmap(size, size, 1, 1, maskBits.data()));
    if (!mask) return nullptr;
    ICONINFO info{TRUE, 0, 0, mask.Get(), color.Get()};
    return ::CreateIconIndirect(&info);
}

// At 96 DPI, and wherever the icon's group has an image of the size, the icon comes as
// the system loads it; any other size is scaled smoothly from the group's image that
// fits it best, which the system would only stretch pixel by pixel.
HICON LoadForDpi(HMODULE module, int resourceId, int size, int dpi) {
    if (dpi != kDefaultDpi) {
        UniqueIcon best(BestImage(module, resourceId, size));
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        if (best && IconPixels(best.Get(), width, height, pixels) && (width != size || height != size)) {
            if (HICON scaled = SmoothIcon(pixels, width, height, size)) return scaled;
        }
    }
    return LoadSized(module, resourceId, size, size);
}

}  // namespace

WindowIcons WindowIcons::Load(HMODULE module, int resourceId, int dpi) {
    const Base::StampSpan stamp(Base::StampPoint::kIcons);
    WindowIcons icons;
    icons.big_.Reset(LoadForDpi(module, resourceId, SystemMetricForDpi(SM_CXICON, dpi), dpi));
    icons.small_.Reset(LoadForDpi(module, resourceId, SystemMetricForDpi(SM_CXSMICON, dpi), dpi));
    return icons;
}

const WindowIcons& ClassIcons(int resourceId) {
    // A few icons at most: a list, searched in turn.
    static std::vector<std::pair<int, WindowIcons>> loaded;
    for (const auto& [id, icons] : loaded) {
        if (id == resourceId) return icons;
    }
    loaded.emplace_back(resourceId, WindowIcons::Load(::GetModuleHandleA(nullptr), resourceId, SystemDpi()));
    return loaded.back().second;
}

void WindowIcons::ApplyTo(HWND window) const noexcept {
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_.Get()));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_.Get()));
}

}  // namespace ui
