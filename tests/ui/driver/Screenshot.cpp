// Screen capture through GDI, BMP writing and the icon comparison.
#include "Screenshot.h"

#include "Handles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace UiDriver {

namespace {

struct ScreenDcTraits {
    using Value = HDC;
    static Value None() noexcept { return nullptr; }
    static void Close(Value dc) noexcept { ::ReleaseDC(nullptr, dc); }
};
struct MemoryDcTraits {
    using Value = HDC;
    static Value None() noexcept { return nullptr; }
    static void Close(Value dc) noexcept { ::DeleteDC(dc); }
};
struct GdiObjectTraits {
    using Value = HGDIOBJ;
    static Value None() noexcept { return nullptr; }
    static void Close(Value object) noexcept { ::DeleteObject(object); }
};
using ScreenDc = Base::UniqueOwner<ScreenDcTraits>;
using MemoryDc = Base::UniqueOwner<MemoryDcTraits>;
using GdiObject = Base::UniqueOwner<GdiObjectTraits>;

// Restores the DC's previous object when it goes, so the bitmap can be deleted after.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~Selection() { ::SelectObject(dc_, old_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

int Stride(int width) { return (width * 3 + 3) & ~3; }

// Runs `draw` on a memory DC holding `image` (a 24-bit DIB section) and reads it back.
template <typename Draw>
void DrawOn(Image& image, Draw draw) {
    ScreenDc screen(::GetDC(nullptr));
    MemoryDc memory(::CreateCompatibleDC(screen.Get()));
    BITMAPINFO info = TopDownInfo(image.width, image.height);
    void* bits = nullptr;
    GdiObject bitmap(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) throw DriverError("cannot create a bitmap for a screenshot");
    const int stride = Stride(image.width);
    auto* rows = static_cast<std::uint8_t*>(bits);
    Selection selection(memory.Get(), bitmap.Get());
    if (!image.bgr.empty())
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.bgr[size_t(y) * image.width * 3], image.width * 3, rows + size_t(y) * stride);
    draw(memory.Get(), screen.Get());
    ::GdiFlush();
    image.bgr.resize(size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(rows + size_t(y) * stride, image.width * 3, &image.bgr[size_t(y) * image.width * 3]);
}

}  // namespace

Image CaptureScreen(const Place& area) {
    Image image{area.width, area.height, {}};
    DrawOn(image, [&](HDC memory, HDC screen) {
        if (!::BitBlt(memory, 0, 0, area.width, area.height, screen, area.left, area.top, SRCCOPY))
            throw DriverError("BitBlt from the screen failed");
    });
    return image;
}

double DifferingShare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.bgr.size(); i += 3)
        if (!std::equal(&a.bgr[i], &a.bgr[i] + 3, &b.bgr[i])) ++differing;
    return a.bgr.empty() ? 0.0 : double(differing) / double(a.bgr.size() / 3);
}

void SaveBmp(const Image& image, const std::string& path) {
    const int stride = Stride(image.width);
    BITMAPINFOHEADER header = TopDownInfo(image.width, image.height).bmiHeader;
    header.biHeight = image.height;  // bottom-up: what every viewer reads
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + DWORD(stride) * image.height;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    const std::string padding(size_t(stride - image.width * 3), '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        out.write(reinterpret_cast<const char*>(&image.bgr[size_t(y) * image.width * 3]), image.width * 3);
        out.write(padding.data(), std::streamsize(padding.size()));
    }
    if (!out) throw DriverError("cannot write " + path);
}

void SaveWindowShot(HWND window, const std::string& name) {
    const char* folder = std::getenv("UI_ARTIFACTS");
    if (!folder || !*folder) return;
    // Let the window finish painting what it has just been asked to show.
    Settle(window);
    ::Sleep(300);
    SaveBmp(CaptureScreen(WindowPlaceOnScreen(window)), std::string(folder) + "\\" + name + ".bmp");
}

bool ShowsSystemIcon(HWND iconControl, LPCSTR id) {
    HICON icon = ::LoadIconA(nullptr, id);
    if (!icon) throw DriverError("no such system icon");
    const int size = ::GetSystemMetrics(SM_CXICON);
    const Place place = WindowPlaceOnScreen(iconControl);
    const Image shown = CaptureScreen({place.left, place.top, size, size});
    // The same icon drawn here on the background that the corner pixel shows.
    Image expected{size, size, {}};
    for (int i = 0; i < size * size; ++i) expected.bgr.insert(expected.bgr.end(), shown.bgr.begin(), shown.bgr.begin() + 3);
    DrawOn(expected, [&](HDC memory, HDC) { ::DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
    size_t changed = 0;
    for (size_t i = 0; i < shown.bgr.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(shown.bgr[i + c]) - int(expected.bgr[i + c])) > 32) {
                ++changed;
                break;
            }
    // A few pixels may differ where the box's background is not plain; another icon
    // differs in a large part of the square.
    return changed * 50 < size_t(size) * size;
}

}  // namespace UiDriver
