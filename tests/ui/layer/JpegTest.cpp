// Decoding the side picture: the picture as built, and data that is cut short, damaged or
// no JPEG at all, which gives an empty picture (or a partial one) and never ends the program.
#include "Imaging/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes SidePicture() {
    std::ifstream in(SIDE_PICTURE_FILE, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Offset of the baseline frame header's marker (FF C0), found by walking the segments.
std::size_t FrameHeader(const Bytes& data) {
    for (std::size_t at = 2; at + 4 <= data.size();) {
        if (data[at + 1] == 0xC0) return at;
        at += 2 + (std::size_t{data[at + 2]} << 8 | data[at + 3]);
    }
    return 0;
}

ui::DecodedPicture Decode(const Bytes& data) { return ui::DecodeJpeg(data.data(), data.size()); }

TEST(JpegTest, DecodesTheSidePictureAtItsOwnSize) {
    const Bytes picture = SidePicture();
    ASSERT_GT(picture.size(), 1000u) << SIDE_PICTURE_FILE;
    const ui::DecodedPicture decoded = Decode(picture);
    ASSERT_TRUE(decoded.bitmap);
    EXPECT_EQ(decoded.width, 212);
    EXPECT_EQ(decoded.height, 312);
}

struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> apply;
};

TEST(JpegTest, DataThatIsNoUsablePictureGivesAnEmptyOne) {
    const Damage cases[] = {
        {"no data", [](Bytes) { return Bytes{}; }},
        {"text, not a JPEG", [](Bytes) { return Bytes{'n', 'o', ' ', 'j', 'p', 'e', 'g'}; }},
        {"the start marker only", [](Bytes b) { return Bytes(b.begin(), b.begin() + 2); }},
        {"cut before the frame header ends",
         [](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(FrameHeader(b) + 6)); }},
        {"a height of zero",
         [](Bytes b) {
             b[FrameHeader(b) + 5] = b[FrameHeader(b) + 6] = 0;
             return b;
         }},
        {"two colour components",
         [](Bytes b) {
             b[FrameHeader(b) + 9] = 2;
             return b;
         }},
    };
    const Bytes picture = SidePicture();
    ASSERT_NE(FrameHeader(picture), 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::DecodedPicture decoded = Decode(c.apply(picture));
        EXPECT_FALSE(decoded.bitmap);
        EXPECT_EQ(decoded.width, 0);
        EXPECT_EQ(decoded.height, 0);
    }
}

TEST(JpegTest, ACutOrDamagedScanGivesAPictureOfTheFramesSizeOrNone) {
    const Bytes picture = SidePicture();
    std::mt19937 random(20261215);
    std::vector<Bytes> damaged;
    for (std::size_t keep : {picture.size() / 2, picture.size() - 2}) {
        damaged.emplace_back(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    for (int i = 0; i < 200; ++i) {
        Bytes copy = picture;
        std::uniform_int_distribution<std::size_t> where(2, copy.size() - 1);
        for (int n = 0; n < 8; ++n) copy[where(random)] = static_cast<unsigned char>(random());
        damaged.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damaged copy " + std::to_string(i));
        const ui::DecodedPicture decoded = Decode(damaged[i]);
        if (!decoded.bitmap) continue;
        EXPECT_GT(decoded.width, 0);
        EXPECT_GT(decoded.height, 0);
    }
    // Cut only after the scan began, the picture keeps the frame's size.
    const ui::DecodedPicture half = Decode(damaged[0]);
    ASSERT_TRUE(half.bitmap);
    EXPECT_EQ(half.width, 212);
    EXPECT_EQ(half.height, 312);
}

}  // namespace
