// The setup's digest in each vector unit's form against the packer's: the same XXH3 at
// every length where XXH3 changes its path, from an unaligned start.
#include "PayloadDigest.h"
#include "WidestDigest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    std::uint32_t state = 0x9E3779B9u;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

TEST(WidestDigest, EveryRunnableUnitGivesThePackersDigest) {
    // Short inputs, the mid-size paths, one stripe, one block and more, odd tails.
    const std::size_t lengths[] = {0, 1, 3, 4, 8, 9, 16, 17, 128, 129, 240, 241, 1023, 1024, 1025, 65543, (1u << 20) + 13};
    const std::vector<unsigned char> bytes = Bytes((1u << 20) + 64);
    const unsigned char* start = bytes.data() + 1;  // unaligned, as entries in the image may be
    int runnable = 0;
    for (const MyTools::DigestVariant& variant : MyTools::DigestVariants()) {
        if (!variant.runnable) continue;
        ++runnable;
        for (std::size_t length : lengths) {
            EXPECT_EQ(variant.digest(start, length), Payload::PayloadDigest(start, length))
                << variant.unit << ", " << length << " bytes";
        }
    }
    EXPECT_GE(runnable, 1) << "SSE2 is on every x86-64 processor";
    for (std::size_t length : lengths) {
        EXPECT_EQ(MyTools::WidestDigest(start, length), Payload::PayloadDigest(start, length)) << length << " bytes";
    }
}

TEST(WidestDigest, ChangesWithAnyByte) {
    std::vector<unsigned char> bytes = Bytes(4096);
    const std::uint64_t intact = MyTools::WidestDigest(bytes.data(), bytes.size());
    for (std::size_t at : {std::size_t{0}, std::size_t{2047}, std::size_t{4095}}) {
        bytes[at] ^= 1;
        EXPECT_NE(MyTools::WidestDigest(bytes.data(), bytes.size()), intact) << "byte " << at;
        bytes[at] ^= 1;
    }
}

}  // namespace
