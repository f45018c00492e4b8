// ForceDirectories: parents created, short and relative names as the folder handling expects.
#include "Directories.h"
#include "PlatformError.h"
#include "support/CurrentDirectory.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using TestSupport::TempFolder;
using TestSupport::FolderExists;

// Runs with the process's current directory inside a fresh folder, restored afterwards.
class InTempCurrentDirectory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(current_.Entered()); }

    TempFolder folder_;
    TestSupport::CurrentDirectoryMoved current_{folder_.Path()};
};

TEST_F(InTempCurrentDirectory, CreatesEveryMissingParent) {
    EXPECT_TRUE(Base::ForceDirectories(folder_ / "a\\b\\c\\"));
    EXPECT_TRUE(FolderExists(folder_ / "a\\b\\c"));
    EXPECT_TRUE(Base::ForceDirectories(folder_ / "a\\b"));  // existing
}

TEST_F(InTempCurrentDirectory, EmptyOrBareNamesOfThreeOrMoreCharactersRaise) {
    for (const char* name : {"", "abc", "abc\\"}) {
        try {
            Base::ForceDirectories(name);
            ADD_FAILURE() << "no error for \"" << name << "\"";
        } catch (const Base::PlatformError& e) {
            EXPECT_EQ(e.Message(), "Unable to create directory") << name;
        }
    }
    EXPECT_FALSE(FolderExists(folder_ / "abc"));
}

TEST_F(InTempCurrentDirectory, ShortNamesAreTakenAsTheyStandAndCreateNothing) {
    for (const char* name : {"a", "ab", "ab\\", "c:", "c:\\"}) EXPECT_TRUE(Base::ForceDirectories(name)) << name;
    EXPECT_FALSE(FolderExists(folder_ / "a"));
    EXPECT_FALSE(FolderExists(folder_ / "ab"));
}

TEST_F(InTempCurrentDirectory, ARelativePathIsCreatedBelowTheCurrentDirectory) {
    ASSERT_TRUE(::CreateDirectoryA("ab", nullptr));
    EXPECT_TRUE(Base::ForceDirectories("ab\\cd\\ef"));
    EXPECT_TRUE(FolderExists(folder_ / "ab\\cd\\ef"));
    // A short first level that does not exist stops the chain.
    EXPECT_FALSE(Base::ForceDirectories("xy\\cd"));
}

TEST(ForceDirectories, AMissingDriveAnswersFalse) {
    EXPECT_FALSE(Base::ForceDirectories("B:\\no\\such\\folder"));
}

}  // namespace
