// Collecting a payload: missing files, the list entry, and merging the setup's resources.
#include "Pack.h"
#include "PackError.h"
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
    ASSERT_EQ(result.resources.size(), 3u);
    EXPECT_EQ(result.resources[0].name.Describe(), "FILE_LST");
    EXPECT_EQ(result.resources[0].size, 39u);
    EXPECT_EQ(result.resources[1].name.Describe(), "SUB_A_B_TXT");
    EXPECT_EQ(result.resources[1].size, 5u);
    EXPECT_EQ(result.resources[1].language, 1045);
    EXPECT_EQ(result.resources[2].size, 0u);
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
