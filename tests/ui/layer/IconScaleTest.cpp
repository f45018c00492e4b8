// The windows' icons at every display scale: the sizes the system asks for, the resource's
// own image at 96 DPI, and away from it smoothly scaled rather than stretched pixel by pixel,
// from the image of the icon's group that fits the size best.
#include "Imaging/Icons.h"
#include "setup/ResourceIds.h"
#include "Window/Dpi.h"
#include "Window/GdiHandles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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

// look.rc's sizes.ico: three 16-colour images, 16 px red, 32 px green and 48 px blue, each
// with its top-left quarter transparent. Their flat colours show which image an icon was
// made from, scaled or not; the system's default pick is the first one, the 16 px image.
constexpr int kSizesIcon = 901;
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

struct ImageChoice {
    int dpi;
    WPARAM which;
    std::uint32_t colour;  // of the image it must come from
    bool own;              // the group has the size: the image as the system loads it
};

TEST(IconImageChoiceTest, EachSizeComesFromTheGroupsImageThatFitsItBest) {
    const ImageChoice cases[] = {
        {144, ICON_BIG, kBlue, true},     // 48 px
        {192, ICON_SMALL, kGreen, true},  // 32 px
        {192, ICON_BIG, kBlue, false},    // 64 px, from 48
        {120, ICON_SMALL, kRed, false},   // 20 px, from 16
    };
    HMODULE module = ::GetModuleHandleA(nullptr);
    HWND window = ::CreateWindowExA(0, "STATIC", "icons", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module, nullptr);
    ASSERT_NE(window, nullptr);
    for (const ImageChoice& c : cases) {
        const ui::WindowIcons icons = ui::WindowIcons::Load(module, kSizesIcon, c.dpi);
        icons.ApplyTo(window);
        const IconPicture shown = Draw(reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, c.which, 0)));
        const int size = ui::SystemMetricForDpi(c.which == ICON_BIG ? SM_CXICON : SM_CXSMICON, c.dpi);
        const std::string where = std::to_string(size) + " px at " + std::to_string(c.dpi);
        ASSERT_EQ(shown.width, size) << where;
        ASSERT_EQ(shown.height, size) << where;
        const auto at = [&](int x, int y) { return shown.pixels[static_cast<std::size_t>(y) * size + x]; };
        EXPECT_EQ(at(0, 0), kWhite) << where << ": the transparent quarter";
        EXPECT_EQ(at(size - 1, size - 1), c.colour) << where;
        EXPECT_EQ(at(size - 1, 0), c.colour) << where;
        if (c.own) {
            ui::UniqueIcon systems(static_cast<HICON>(
                ::LoadImageA(module, MAKEINTRESOURCEA(kSizesIcon), IMAGE_ICON, size, size, 0)));
            EXPECT_EQ(shown.pixels, Draw(systems.Get()).pixels) << where;
        }
        ::SendMessageA(window, WM_SETICON, ICON_BIG, 0);
        ::SendMessageA(window, WM_SETICON, ICON_SMALL, 0);
    }
    ::DestroyWindow(window);
}

// A scaled icon's mask covers exactly its fully transparent pixels, so that drawn through
// the mask instead of its alpha it shows the same shape, not black corners or noise.
TEST(IconImageChoiceTest, AScaledIconsMaskIsItsTransparentPart) {
    const ui::WindowIcons icons = ui::WindowIcons::Load(::GetModuleHandleA(nullptr), kSizesIcon, 192);
    HWND window = ::CreateWindowExA(0, "STATIC", "icons", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    icons.ApplyTo(window);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, ICON_BIG, 0)), &info));
    ui::UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    ::DestroyWindow(window);
    const int size = ui::SystemMetricForDpi(SM_CXICON, 192);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(format.bmiHeader), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(size) * size), masked(colours.size());
    ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    ASSERT_EQ(::GetDIBits(dc.Get(), color.Get(), 0, size, colours.data(), &format, DIB_RGB_COLORS), size);
    ASSERT_EQ(::GetDIBits(dc.Get(), mask.Get(), 0, size, masked.data(), &format, DIB_RGB_COLORS), size);
    int transparent = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const bool clear = (colours[i] >> 24) == 0;
        transparent += clear;
        ASSERT_EQ((masked[i] & 0xFFFFFF) != 0, clear) << "pixel " << i % size << ", " << i / size;
    }
    EXPECT_GT(transparent, 0);
}

}  // namespace
