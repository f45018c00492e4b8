// Collecting a payload: missing files, the list entry, and merging the setup's resources.
#include "DigestTable.h"
#include "Pack.h"
#include "PackError.h"
#include "PayloadDigest.h"
#include "ResourceObject.h"

#include <gtest/gtest.h>

#include <fstream>

namespace packer {
namespace {

namespace fs = std::filesystem;

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("packer-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const fs::path& relative, const std::string& bytes) {
        std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    }
    PackInput Input() { return {dir_ / "file.lst", dir_, {}}; }

    fs::path dir_;
};

TEST_F(PackTest, CollectsListedFilesAndTheListOnce) {
    Write("file.lst", "sub\\a b.txt\r\nfile.lst\r\nempty.bin\r\n1.0\r\n");
    Write("sub/a b.txt", "hello");
    Write("empty.bin", "");
    const PackResult result = CollectResources(Input());
    ASSERT_EQ(result.resources.size(), 4u);  // with the digest table
    EXPECT_EQ(result.resources[0].name.Describe(), "FILE_LST");
    EXPECT_EQ(result.resources[0].size, 39u);
    EXPECT_EQ(result.resources[1].name.Describe(), "SUB_A_B_TXT");
    EXPECT_EQ(result.resources[1].size, 5u);
    EXPECT_EQ(result.resources[1].language, 1045);
    EXPECT_EQ(result.resources[2].size, 0u);
}

// Every payload entry's digest is that of its bytes; the table itself has none.
TEST_F(PackTest, StoresTheDigestOfEveryPayloadEntry) {
    const std::string list = "sub\\a b.txt\r\nfile.lst\r\nempty.bin\r\n1.0\r\n";
    Write("file.lst", list);
    Write("sub/a b.txt", "hello");
    Write("empty.bin", "");
    PackInput input = Input();
    const PackResult result = CollectResources(input);
    const Resource& table = result.resources.back();
    ASSERT_EQ(table.name, ResId::Number(Payload::kDigestEntryId));
    const std::string_view bytes(table.bytes.data(), table.bytes.size());
    struct Expected {
        const char* entry;
        std::string content;
    };
    for (const Expected& e : {Expected{"FILE_LST", list}, Expected{"SUB_A_B_TXT", "hello"}, Expected{"EMPTY_BIN", ""}}) {
        EXPECT_EQ(Payload::FindDigest(bytes, e.entry), Payload::PayloadDigest(e.content.data(), e.content.size()))
            << e.entry;
    }
    EXPECT_EQ(Payload::FindDigest(bytes, "sub_a_b_txt"), std::nullopt) << "stored names are upper case";
}

TEST(DigestTable, FindsOnlyWhatItHoldsAndSurvivesDamage) {
    std::vector<std::pair<std::string, std::uint64_t>> digests;
    for (std::uint64_t i = 0; i < 300; ++i) digests.emplace_back("E" + std::to_string(i * 7919 % 1000), i);
    const std::string table = Payload::WriteDigestTable(digests);
    for (const auto& [name, digest] : digests) EXPECT_EQ(Payload::FindDigest(table, name), digest) << name;
    for (const char* absent : {"", "E", "E1000", "F0", "e7"}) EXPECT_EQ(Payload::FindDigest(table, absent), std::nullopt);
    // Cut or overwritten tables answer nothing rather than reading past their end (the
    // test is built with AddressSanitizer, which would see such a read).
    for (std::size_t size : {std::size_t{0}, std::size_t{7}, std::size_t{8}, table.size() / 2, table.size() - 1}) {
        const std::vector<char> cut(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(size));
        for (const auto& [name, digest] : digests) {
            const auto found = Payload::FindDigest(std::string_view(cut.data(), cut.size()), name);
            if (found) {
                EXPECT_EQ(*found, digest);
            }
        }
    }
    std::string wild = table;
    for (std::size_t i = 8; i < wild.size(); i += 13) wild[i] = '\xff';
    for (const auto& [name, digest] : digests) (void)Payload::FindDigest(wild, name);
}

TEST_F(PackTest, RefusesAMissingFileNamingItsLine) {
    Write("file.lst", "there.txt\r\nsub\\gone.txt\r\n1.0\r\n");
    Write("there.txt", "x");
    try {
        CollectResources(Input());
        FAIL();
    } catch (const PackError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2 (\"sub\\gone.txt\") names a file that is missing"), std::string::npos)
            << e.what();
    }
}

TEST_F(PackTest, RefusesAFolderListedAsAFile) {
    Write("file.lst", "sub\r\n1.0\r\n");
    EXPECT_THROW(CollectResources(Input()), PackError);
}

TEST_F(PackTest, RefusesAResourceThatClashesWithAPayloadEntry) {
    Write("file.lst", "a.txt\r\n1.0\r\n");
    Write("a.txt", "x");
    std::vector<Resource> resources = CollectResources(Input()).resources;
    Resource clash = resources[1];
    clash.file.clear();
    clash.bytes = {'y'};
    resources.push_back(clash);
    EXPECT_THROW(WriteResourceObject(resources, dir_ / "out.o"), PackError);
}

TEST_F(PackTest, NoticesAFileThatGrewWhilePacking) {
    Write("file.lst", "a.txt\r\n1.0\r\n");
    Write("a.txt", "abc");
    std::vector<Resource> resources = CollectResources(Input()).resources;
    Write("a.txt", "abcdef");
    EXPECT_THROW(WriteResourceObject(resources, dir_ / "out.o"), PackError);
}

}  // namespace
}  // namespace packer
