// ReadGrowing: an ANSI function that asks for more room is called again with that room,
// so a path whose UTF-8 form outgrows the first buffer comes back whole.
#include "AnsiText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A call of the GetCurrentDirectoryA kind that holds `text`: the length copied when it
// fits, else the size it needs; 0 when it fails. `grows` lengthens the text per call.
struct FakeCall {
    std::string text;
    bool fails;
    std::size_t grows;
    std::vector<DWORD> sizes{};

    DWORD operator()(char* buffer, DWORD size) {
        sizes.push_back(size);
        if (fails) return 0;
        const std::string now = text;
        text += std::string(grows, 'g');
        if (now.size() >= size) return static_cast<DWORD>(now.size() + 1);
        std::memcpy(buffer, now.c_str(), now.size() + 1);
        return static_cast<DWORD>(now.size());
    }
};

TEST(ReadGrowingTest, CallsAgainWithTheRoomAskedForAndGivesUp) {
    using Base::kPathBytes;
    const std::string fits(kPathBytes - 1, 'a'), outgrows(kPathBytes + 500, 'b');
    struct Case {
        const char* name;
        FakeCall call;
        std::string expected;
        std::vector<DWORD> sizes;
    } cases[] = {
        {"fits", {fits, false, 0}, fits, {kPathBytes}},
        {"outgrows", {outgrows, false, 0}, outgrows, {kPathBytes, kPathBytes + 501}},
        {"fails", {fits, true, 0}, "", {kPathBytes}},
        {"keeps growing", {outgrows, false, 10}, "",
         {kPathBytes, kPathBytes + 501, kPathBytes + 511, kPathBytes + 521}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Base::ReadGrowing([&](char* buffer, DWORD size) { return c.call(buffer, size); }), c.expected);
        EXPECT_EQ(c.call.sizes, c.sizes);
    }
}

}  // namespace
