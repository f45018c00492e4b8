// Reading .res files: a well-formed one yields its resources, a malformed one is refused
// rather than read wrong or looped over.
#include "PackError.h"
#include "ResFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>

namespace packer {
namespace {

namespace fs = std::filesystem;

// Little-endian building blocks of a .res file.
struct Bytes {
    std::string data;
    Bytes& U16(std::uint16_t v) {
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>(v >> 8);
        return *this;
    }
    Bytes& U32(std::uint32_t v) { return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16)); }
    Bytes& Raw(const std::string& bytes) {
        data += bytes;
        return *this;
    }
};

// One resource with numeric type and name: a 32-byte header, then the data padded to 4.
Bytes& Entry(Bytes& b, std::uint16_t type, std::uint16_t name, const std::string& payload,
             std::uint32_t headerSize = 32) {
    b.U32(static_cast<std::uint32_t>(payload.size())).U32(headerSize);
    b.U16(0xFFFF).U16(type).U16(0xFFFF).U16(name);
    b.U32(0).U16(0x30).U16(1045).U32(0).U32(0);
    b.Raw(payload).Raw(std::string((4 - payload.size() % 4) % 4, '\0'));
    return b;
}

// The empty leading entry that marks a 32-bit .res file.
Bytes Marker() {
    Bytes b;
    return Entry(b, 0, 0, "");
}

class ResFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '-';  // parameterised tests are named "Test/N"
        }
        path_ = fs::temp_directory_path() /
                ("packer-res-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + name + ".res");
    }
    void TearDown() override { fs::remove(path_); }

    fs::path Write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }

    fs::path path_;
};

TEST_F(ResFileTest, ReadsEachResourceAndSkipsTheMarker) {
    Bytes b = Marker();
    Entry(b, 10, 7, "hello");
    Entry(b, 24, 1, "");
    const std::vector<Resource> resources = ReadResFile(Write(b.data));
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].type, ResId::Number(10));
    EXPECT_EQ(resources[0].name, ResId::Number(7));
    EXPECT_EQ(resources[0].language, 1045);
    EXPECT_EQ(std::string(resources[0].bytes.begin(), resources[0].bytes.end()), "hello");
    EXPECT_EQ(resources[1].type, ResId::Number(24));
    EXPECT_EQ(resources[1].size, 0u);
}

struct Malformed {
    const char* what;
    std::string bytes;
};

void PrintTo(const Malformed& c, std::ostream* out) { *out << c.what; }

class ResFileRefusal : public ResFileTest, public ::testing::WithParamInterface<Malformed> {};

// A reader that loops on one of these hangs here instead of failing.
TEST_P(ResFileRefusal, IsRefused) {
    const Malformed& c = GetParam();
    try {
        ReadResFile(Write(c.bytes));
        FAIL() << c.what << " was accepted";
    } catch (const PackError& e) {
        EXPECT_NE(std::string(e.what()).find("not a valid .res file"), std::string::npos) << e.what();
    }
}

Bytes After(Bytes b, std::initializer_list<std::uint32_t> words) {
    for (std::uint32_t w : words) b.U32(w);
    return b;
}

Bytes WithEntry(Bytes b, std::uint16_t type, const std::string& payload, std::uint32_t headerSize) {
    return Entry(b, type, 1, payload, headerSize);
}

INSTANTIATE_TEST_SUITE_P(Files, ResFileRefusal, ::testing::Values(
    // 28 bytes: data size 0, header size 0, type 5; the header size points back at itself.
    Malformed{"a header size of zero", Bytes().U32(0).U32(0).U16(0xFFFF).U16(5).U16(0xFFFF).U16(1).U32(0).U16(0).U16(0).U32(0).data},
    Malformed{"a header size of zero after the marker", WithEntry(Marker(), 10, "x", 0).data},
    Malformed{"a header size short of its own fields", WithEntry(Marker(), 10, "abcd", 16).data},
    Malformed{"a header size past the end", WithEntry(Marker(), 10, "x", 0x1000).data},
    Malformed{"a data size past the end", After(Marker(), {0x100, 32}).Raw(std::string(24, '\0')).data},
    Malformed{"a header cut short", After(Marker(), {4}).data},
    Malformed{"a name without its terminator", After(Marker(), {0, 32}).U16(0xFFFF).U16(10).U16('A').U16('B').data}));

}  // namespace
}  // namespace packer
