// ExtractResFile against the packed fixture payload of this test program.
#include "MyTools.h"
#include "Handles.h"
#include "EntryBytes.h"
#include "support/Files.h"
#include "support/RemoveTree.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::TempFolder;
using TestSupport::FileExists;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

struct Extraction {
    const char* line;   // as listed
    const char* entry;  // as requested
};

class ExtractEntry : public ::testing::TestWithParam<Extraction> {};

TEST_P(ExtractEntry, WritesTheEntrysExactBytesCreatingSubfolders) {
    TempFolder folder;
    const Extraction& c = GetParam();
    ASSERT_TRUE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", c.entry, c.line));
    EXPECT_EQ(ReadFileBytes(folder / c.line), EntryBytes(Payload::EntryName(c.line).c_str()));
}

INSTANTIATE_TEST_SUITE_P(Names, ExtractEntry, ::testing::Values(
    Extraction{"sub\\data.bin", "SUB_DATA_BIN"},
    Extraction{"sub\\deeper\\x.y", "sub_deeper_x_y"},
    Extraction{"my file-1.txt", "my_file_1_txt"},
    Extraction{"MixedCase.Dat", "mIXEDcASE_dAT"},
    Extraction{"empty.bin", "EMPTY_BIN"},
    Extraction{"it's {a,b}; c=d&e.txt", "IT'S_{A,B};_C=D&E_TXT"}));

TEST(EntryName, ReplacesExactlySpaceHyphenDotAndBackslash) {
    EXPECT_EQ(Payload::EntryName("sub\\my file-1.v2.txt"), "sub_my_file_1_v2_txt");
    EXPECT_EQ(Payload::EntryName("a/b_c,d"), "a/b_c,d");
}

TEST(Extract, ReplacesAndTruncatesAnExistingFile) {
    TempFolder folder;
    WriteFileBytes(folder / "MixedCase.Dat", std::string(1000, 'x'));
    ASSERT_TRUE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", "MIXEDCASE_DAT", "MixedCase.Dat"));
    EXPECT_EQ(ReadFileBytes(folder / "MixedCase.Dat"), "MiXeD");
}

TEST(Extract, AMissingOrEmptyEntryNameAnswersFalseAndWritesNothing) {
    TempFolder folder;
    for (const char* entry : {"NO_SUCH_ENTRY", ""}) {
        EXPECT_FALSE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", entry, "out.bin")) << entry;
    }
    EXPECT_FALSE(FileExists(folder / "out.bin"));
}

TEST(Extract, AnUncreatableFolderAnswersFalse) {
    TempFolder folder;
    // A file stands where the subfolder must go.
    WriteFileBytes(folder / "sub", "in the way");
    EXPECT_FALSE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", "SUB_DATA_BIN", "sub\\data.bin"));
    // A drive that does not exist.
    EXPECT_FALSE(MyTools::ExtractResFile(MyTools::OwnModule(), "B:\\no\\such\\", "SUB_DATA_BIN", "sub\\data.bin"));
}

// Nothing is remembered of the folders made for earlier files: one removed since is made again.
TEST(Extract, ASubfolderRemovedSinceAnEarlierFileIsMadeAgain) {
    TempFolder folder;
    const std::string target = folder.Path() + "\\";
    for (const Extraction& c : {Extraction{"sub\\data.bin", "SUB_DATA_BIN"}, Extraction{"sub\\deeper\\x.y", "SUB_DEEPER_X_Y"}}) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(MyTools::ExtractResFile(MyTools::OwnModule(), target, c.entry, c.line));
        TestSupport::RemoveTree(folder / "sub");
        ASSERT_FALSE(TestSupport::FolderExists(folder / "sub"));
        ASSERT_TRUE(MyTools::ExtractResFile(MyTools::OwnModule(), target, c.entry, c.line));
        EXPECT_EQ(ReadFileBytes(folder / c.line), EntryBytes(c.entry));
    }
}

TEST(Extract, AFileHeldOpenByAnotherWriterAnswersFalseAndKeepsItsBytes) {
    TempFolder folder;
    WriteFileBytes(folder / "MixedCase.Dat", "held");
    Base::UniqueFile held(::CreateFileA((folder / "MixedCase.Dat").c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", "MIXEDCASE_DAT", "MixedCase.Dat"));
    held.Reset();
    EXPECT_EQ(ReadFileBytes(folder / "MixedCase.Dat"), "held");
}

// Windows refuses to replace a read-only, hidden or system file opened as a normal file.
// Wine honours the read-only attribute only for a user other than root (the tests run
// this case once more as an unprivileged user), and not the hidden or system attribute
// at all; a case the platform cannot produce is skipped with the reason.
struct Protection {
    const char* name;
    DWORD attribute;
};

class ProtectedFile : public ::testing::TestWithParam<Protection> {};

TEST_P(ProtectedFile, IsNotReplaced) {
    TempFolder folder;
    const std::string path = folder / "MixedCase.Dat";
    WriteFileBytes(path, "protected");
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), GetParam().attribute));
    Base::UniqueFile probe(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe) GTEST_SKIP() << "the platform here lets a " << GetParam().name << " file be replaced";
    EXPECT_FALSE(MyTools::ExtractResFile(MyTools::OwnModule(), folder.Path() + "\\", "MIXEDCASE_DAT", "MixedCase.Dat"));
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileBytes(path), "protected");
}

INSTANTIATE_TEST_SUITE_P(Attributes, ProtectedFile, ::testing::Values(
    Protection{"read-only", FILE_ATTRIBUTE_READONLY}, Protection{"hidden", FILE_ATTRIBUTE_HIDDEN},
    Protection{"system", FILE_ATTRIBUTE_SYSTEM}),
    [](const auto& info) { return std::string(info.param.name == std::string("read-only") ? "ReadOnly" : info.param.name); });

}  // namespace
