// The resource object read back as the linker reads it: the COFF headers, the
// relocation count that no longer fits its 16-bit field at the packer's own limit of
// files, and the resource directory that leads from a name to its bytes.
#include "Pack.h"
#include "PackError.h"
#include "ResourceObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace packer {
namespace {

namespace fs = std::filesystem;

// Little-endian fields of the object file.
class ObjectBytes {
public:
    explicit ObjectBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t Size() const { return bytes_.size(); }
    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::string Text(std::size_t at, std::size_t size) const {
        if (at + size > bytes_.size()) throw std::out_of_range("past the end of the object");
        return bytes_.substr(at, size);
    }

private:
    std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_.at(at)); }
    std::string bytes_;
};

// The resource directory of the object's one section, walked by type, name and language.
class ResourceSection {
public:
    explicit ResourceSection(const ObjectBytes& object) : object_(object), start_(object.U32(20 + 20)) {}

    // The bytes of the RT_RCDATA entry `name`; fails the test when it is missing.
    std::string Entry(const std::string& name) const {
        const std::uint32_t names = Find(0, [](std::uint32_t id) { return id == kRtRcData; });
        const std::uint32_t languages = Find(names, [this, &name](std::uint32_t id) {
            return (id & 0x80000000u) && NameAt(id & 0x7FFFFFFFu) == name;
        });
        const std::uint32_t entry = object_.U32(start_ + languages + 16 + 4);  // the first language's target
        EXPECT_EQ(object_.U16(start_ + languages + 12) + object_.U16(start_ + languages + 14), 1u);
        // The data entry's address is section-relative until the linker relocates it.
        const std::uint32_t data = object_.U32(start_ + entry);
        const std::uint32_t size = object_.U32(start_ + entry + 4);
        return object_.Text(start_ + data, size);
    }

private:
    // A name string: a 16-bit length, then UTF-16 code units (ASCII here).
    std::string NameAt(std::uint32_t offset) const {
        const std::size_t at = start_ + offset;
        std::string ascii;
        for (std::uint32_t i = 0; i < object_.U16(at); ++i) ascii += static_cast<char>(object_.U16(at + 2 + 2 * i));
        return ascii;
    }

    // The target of the entry of directory `directory` whose id passes `match`.
    template <typename Match>
    std::uint32_t Find(std::uint32_t directory, Match match) const {
        const std::size_t at = start_ + directory;
        const std::uint32_t count = object_.U16(at + 12) + object_.U16(at + 14);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = at + 16 + 8 * i;
            if (match(object_.U32(entry))) {
                const std::uint32_t target = object_.U32(entry + 4);
                EXPECT_TRUE(target & 0x80000000u) << "a name level entry must lead to a directory";
                return target & 0x7FFFFFFFu;
            }
        }
        ADD_FAILURE() << "no such entry in the directory at " << directory;
        throw std::out_of_range("entry not found");
    }

    const ObjectBytes& object_;
    std::uint32_t start_;
};

// "f<i>": the payload file of list line i + 1.
std::string FileName(std::size_t i) { return std::string("f").append(std::to_string(i)); }

class ResourceObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("packer-object-test-" +
                                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// 65,535 list lines, the list's own among them: as many entries, and so relocations,
// as the header's 16-bit count cannot hold.
TEST_F(ResourceObjectTest, AListAtThePackersLimitOverflowsTheRelocationCountAndReadsBack) {
    constexpr std::size_t kFiles = Payload::kMaxFiles - 1;  // the list names itself too
    constexpr std::size_t kEntries = Payload::kMaxFiles + 1;  // with the digest table
    std::ostringstream list;
    for (std::size_t i = 0; i < kFiles; ++i) {
        const std::string name = FileName(i);
        std::ofstream(dir_ / name, std::ios::binary) << "bytes of " << name;
        list << name << "\r\n";
    }
    list << "file.lst\r\n1.0\r\n";
    std::ofstream(dir_ / "file.lst", std::ios::binary) << list.str();

    const PackResult packed = CollectResources({dir_ / "file.lst", dir_, {}});
    ASSERT_EQ(packed.resources.size(), kEntries);
    WriteResourceObject(packed.resources, dir_ / "out.o");
    const ObjectBytes object(dir_ / "out.o");

    // The section header: the count field says "overflowed", and the flag says so too.
    constexpr std::size_t kSection = 20;
    ASSERT_EQ(object.Text(kSection, 8), std::string(".rsrc\0\0\0", 8));
    const std::uint32_t sectionSize = object.U32(kSection + 16);
    const std::uint32_t relocations = object.U32(kSection + 24);
    EXPECT_EQ(object.U16(kSection + 32), 0xFFFFu);
    EXPECT_TRUE(object.U32(kSection + 36) & 0x01000000u) << "IMAGE_SCN_LNK_NRELOC_OVFL missing";

    // The first record carries the real count, itself included; each of the others
    // points, image-relative, at a data entry of its own inside the section.
    const std::uint32_t records = object.U32(relocations);
    ASSERT_EQ(records, kEntries + 1);
    std::set<std::uint32_t> targets;
    for (std::uint32_t i = 1; i < records; ++i) {
        const std::size_t record = relocations + 10 * i;
        const std::uint32_t target = object.U32(record);
        EXPECT_LT(target + 4, sectionSize);
        EXPECT_EQ(object.U32(record + 4), 0u) << "not against the section symbol";
        EXPECT_EQ(object.U16(record + 8), 3u) << "not IMAGE_REL_AMD64_ADDR32NB";
        targets.insert(target);
    }
    EXPECT_EQ(targets.size(), kEntries);

    // The symbol table follows the relocations; its section record repeats the field.
    const std::uint32_t symbols = object.U32(8);
    EXPECT_EQ(symbols, relocations + 10 * records);
    EXPECT_EQ(object.U32(12), 2u);
    EXPECT_EQ(object.U16(symbols + 18 + 4), 0xFFFFu);
    EXPECT_EQ(object.Size(), symbols + 2 * 18 + 4u);

    // Names lead to their bytes, at either end of the directory and in the middle.
    const ResourceSection section(object);
    EXPECT_EQ(section.Entry("FILE_LST"), list.str());
    for (const std::size_t i : {std::size_t{0}, kFiles / 2, kFiles - 1}) {
        std::string entry = FileName(i);
        entry[0] = 'F';
        EXPECT_EQ(section.Entry(entry), "bytes of " + FileName(i));
    }
}

// 65,535 files and the list's own entry, which this list does not name: one name more than
// a directory level can count, refused rather than written with a wrapped count.
TEST_F(ResourceObjectTest, RefusesMoreNamesThanADirectoryLevelCounts) {
    std::ostringstream list;
    for (std::size_t i = 0; i < Payload::kMaxFiles; ++i) {
        const std::string name = FileName(i);
        std::ofstream(dir_ / name, std::ios::binary) << name;
        list << name << "\r\n";
    }
    list << "1.0\r\n";
    std::ofstream(dir_ / "file.lst", std::ios::binary) << list.str();
    const PackResult packed = CollectResources({dir_ / "file.lst", dir_, {}});
    try {
        WriteResourceObject(packed.resources, dir_ / "out.o");
        FAIL() << "a directory level of 65,536 names was written";
    } catch (const PackError& e) {
        EXPECT_NE(std::string(e.what()).find("65536 names"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace packer
