// Scaling pictures and glyphs to the display: smooth, not pixel-doubled, and exact where
// nothing is to be scaled.
#include "Imaging/Resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

TEST(ResampleTest, TheSameSizeGivesTheSamePixels) {
    const Pixels source = {0x102030, 0xFFFFFF, 0x000000, 0x7F00FF, 0x00FF7F, 0xABCDEF};
    EXPECT_EQ(ui::ResampleBilinear(source, 3, 2, 3, 2), source);
}

TEST(ResampleTest, AnEdgeDoubledInSizeIsBlendedNotDoubled) {
    // Black beside white, twice as wide: doubling would give 0, 0, FF, FF.
    const Pixels wide = ui::ResampleBilinear({0x000000, 0xFFFFFF}, 2, 1, 4, 1);
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(wide[0], 0x000000u);
    EXPECT_EQ(wide[3], 0xFFFFFFu);
    const auto blue = [](std::uint32_t p) { return p & 0xFF; };
    EXPECT_GT(blue(wide[1]), 0u);
    EXPECT_LT(blue(wide[1]), blue(wide[2]));
    EXPECT_LT(blue(wide[2]), 0xFFu);
    // Every channel alike: grey stays grey.
    EXPECT_EQ(wide[1], blue(wide[1]) * 0x010101u);
}

TEST(ResampleTest, AFlatColourStaysFlatAtEveryScale) {
    const Pixels flat(7 * 5, 0xA6CAF0);
    for (const auto& [w, h] : {std::pair{9, 6}, {11, 8}, {14, 10}, {5, 4}}) {
        const Pixels scaled = ui::ResampleBilinear(flat, 7, 5, w, h);
        ASSERT_EQ(scaled.size(), static_cast<std::size_t>(w * h));
        for (std::uint32_t p : scaled) ASSERT_EQ(p, 0xA6CAF0u) << w << " x " << h;
    }
}

TEST(ResampleTest, NothingToScaleGivesNothing) {
    EXPECT_TRUE(ui::ResampleBilinear({}, 0, 0, 4, 4).empty());
    EXPECT_TRUE(ui::ResampleBilinear({0x1}, 1, 1, 0, 3).empty());
    EXPECT_TRUE(ui::ResampleBilinear({0x1}, 2, 2, 4, 4).empty()) << "fewer pixels than the size says";
}

}  // namespace
