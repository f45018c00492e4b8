// The windows' icons at every display scale: the sizes the system asks for, the resource's
// own image at 96 DPI, and away from it smoothly scaled rather than stretched pixel by pixel.
#include "Dpi.h"
#include "GdiHandles.h"
#include "Icons.h"
#include "setup/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // as the icon draws onto white, top-down
};

IconPicture Draw(HICON icon) {
    IconPicture picture;
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) return picture;
    ui::UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP shape{};
    ::GetObjectA(color.Get(), sizeof(shape), &shape);
    picture.width = shape.bmWidth;
    picture.height = shape.bmHeight;

    BITMAPINFO format{};
    format.bmiHeader = {sizeof(format.bmiHeader), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    ui::UniqueBitmap canvas(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!canvas || !dc) return picture;
    HGDIOBJ previous = ::SelectObject(dc.Get(), canvas.Get());
    RECT all{0, 0, picture.width, picture.height};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(dc.Get(), 0, 0, icon, picture.width, picture.height, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(p, p + static_cast<std::size_t>(picture.width) * picture.height);
    for (auto& pixel : picture.pixels) pixel &= 0xFFFFFF;
    ::SelectObject(dc.Get(), previous);
    return picture;
}

// Stretched pixel by pixel to twice its size, every 2 × 2 block is one colour.
bool EveryBlockIsOneColour(const IconPicture& picture) {
    auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y) * picture.width + x]; };
    for (int y = 0; y + 1 < picture.height; y += 2) {
        for (int x = 0; x + 1 < picture.width; x += 2) {
            const auto p = at(x, y);
            if (at(x + 1, y) != p || at(x, y + 1) != p || at(x + 1, y + 1) != p) return false;
        }
    }
    return true;
}

class IconScaleTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        window_ = ::CreateWindowExA(0, "STATIC", "icons", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        if (window_) ::DestroyWindow(window_);
    }
    HICON Shown(WPARAM which) const {
        return reinterpret_cast<HICON>(::SendMessageA(window_, WM_GETICON, which, 0));
    }

    HWND window_ = nullptr;
};

TEST_P(IconScaleTest, EachIconAtTheScaledSizeAndSmooth) {
    const int dpi = GetParam();
    for (int resource : {IDI_MAIN, IDI_WINDOW}) {
        const ui::WindowIcons icons = ui::WindowIcons::Load(::GetModuleHandleA(nullptr), resource, dpi);
        icons.ApplyTo(window_);
        const IconPicture big = Draw(Shown(ICON_BIG));
        const IconPicture small = Draw(Shown(ICON_SMALL));
        const int bigSize = ui::SystemMetricForDpi(SM_CXICON, dpi);
        const int smallSize = ui::SystemMetricForDpi(SM_CXSMICON, dpi);
        EXPECT_EQ(big.width, bigSize) << resource << " at " << dpi;
        EXPECT_EQ(big.height, bigSize) << resource << " at " << dpi;
        EXPECT_EQ(small.width, smallSize) << resource << " at " << dpi;
        EXPECT_EQ(small.height, smallSize) << resource << " at " << dpi;

        ui::UniqueIcon systems(static_cast<HICON>(
            ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), IMAGE_ICON, bigSize, bigSize, 0)));
        const IconPicture stretched = Draw(systems.Get());
        if (dpi == ui::kDefaultDpi) {
            EXPECT_EQ(big.pixels, stretched.pixels) << "at 96 DPI the icon is the system's own";
        } else if (bigSize == 2 * 32) {
            EXPECT_TRUE(EveryBlockIsOneColour(stretched)) << "the system's stretch doubles pixels";
            EXPECT_FALSE(EveryBlockIsOneColour(big)) << resource << ": doubled, not scaled smoothly";
        } else {
            EXPECT_NE(big.pixels, stretched.pixels) << resource << " at " << dpi << ": not scaled by us";
        }
        ::SendMessageA(window_, WM_SETICON, ICON_BIG, 0);
        ::SendMessageA(window_, WM_SETICON, ICON_SMALL, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpis, IconScaleTest, ::testing::Values(96, 120, 144, 192));

}  // namespace
