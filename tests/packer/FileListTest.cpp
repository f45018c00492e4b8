// What the packer accepts and refuses in a file list.
#include "FileList.h"
#include "PackError.h"

#include <gtest/gtest.h>

#include <string>

namespace packer {
namespace {

struct Refusal {
    const char* what;
    std::string list;
    const char* expected;  // a piece of the message
};

class FileListRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(FileListRefusal, NamesTheCulprit) {
    const Refusal& c = GetParam();
    try {
        ParseFileList(c.list);
        FAIL() << c.what << " was accepted";
    } catch (const PackError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
}

std::string ManyFiles(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list.append("f").append(std::to_string(i)).append("\r\n");
    return list.append("1.0\r\n");
}

INSTANTIATE_TEST_SUITE_P(Lists, FileListRefusal, ::testing::Values(
    Refusal{"no line at all", "", "has no line"},
    Refusal{"only a zero byte", std::string("\0x.dat\r\n1.0", 11), "has no line"},
    Refusal{"an empty file line", "a.dat\r\n\r\nb.dat\r\n1.0", "line 2 is empty"},
    Refusal{"an LF CR pair's extra line", "a.dat\n\rb.dat\r\n1.0", "line 2 is empty"},
    Refusal{"a line over 65,535 characters", std::string(65536, 'a') + "\r\n1.0", "line 1 is 65536 characters"},
    Refusal{"more than 65,535 files", ManyFiles(65536), "65536 files"},
    Refusal{"an absolute line", "\\windows\\x.dll\r\n1.0", "line 1 (\"\\windows\\x.dll\") is absolute"},
    Refusal{"a drive-qualified line", "a.dat\r\nc:x.dll\r\n1.0", "line 2 (\"c:x.dll\") is absolute or drive-qualified"},
    Refusal{"a parent component", "sub\\..\\..\\evil.dll\r\n1.0", "line 1 (\"sub\\..\\..\\evil.dll\") has a \"..\""},
    Refusal{"a parent component with slashes", "../evil.dll\r\n1.0", "has a \"..\""},
    Refusal{"two lines mapping to one entry", "my file.txt\r\nMY-FILE_txt\r\n1.0",
            "line 2 (\"MY-FILE_txt\") maps to the entry MY_FILE_TXT like line 1"},
    Refusal{"a numeric-looking name", "#12\r\n1.0", "begins with \"#\""},
    Refusal{"a character outside printable ASCII", "caf\xe9.txt\r\n1.0", "outside printable ASCII"},
    Refusal{"a tab", "a\tb.txt\r\n1.0", "outside printable ASCII"}));

TEST(FileList, AcceptsTheLimitsAndOddButValidNames) {
    const FileList list = ParseFileList(std::string(65535, 'a') + "\r\nsub\\my file-1.v2.txt\r\n\"q\".txt\r\n..a\r\n2.00");
    ASSERT_EQ(list.files.size(), 4u);
    EXPECT_EQ(list.files[1].entry, "SUB_MY_FILE_1_V2_TXT");
    EXPECT_EQ(list.files[2].entry, "\"Q\"_TXT");
    EXPECT_EQ(list.files[3].entry, "__A");
    EXPECT_EQ(list.version, "2.00");
    EXPECT_EQ(ParseFileList(ManyFiles(65535)).files.size(), 65535u);
}

TEST(FileList, TheLastLineIsTheVersionEvenWhenItNamesAFile) {
    const FileList list = ParseFileList("file.lst\r\nPavix.exe\r\n");
    ASSERT_EQ(list.files.size(), 1u);
    EXPECT_TRUE(list.files[0].isList);
    EXPECT_EQ(list.version, "Pavix.exe");
    EXPECT_TRUE(ParseFileList("1.05.001").files.empty());
}

}  // namespace
}  // namespace packer
