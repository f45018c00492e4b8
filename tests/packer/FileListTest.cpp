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
    Refusal{"a tab", "a\tb.txt\r\n1.0", "outside printable ASCII"},
    // Names Windows would write somewhere else, or not at all.
    Refusal{"a double quote", "\"q\".txt\r\n1.0", "line 1 (\"\"q\".txt\") holds the character \"\"\""},
    Refusal{"a less-than sign", "a<b.txt\r\n1.0", "holds the character \"<\""},
    Refusal{"a greater-than sign", "sub\\a>b\r\n1.0", "holds the character \">\""},
    Refusal{"a bar", "a|b\r\n1.0", "holds the character \"|\""},
    Refusal{"a question mark", "what?.txt\r\n1.0", "holds the character \"?\""},
    Refusal{"an asterisk", "*.dll\r\n1.0", "holds the character \"*\""},
    Refusal{"a slash as folder separator", "a.dat\r\nsub/x.bin\r\n1.0", "line 2 (\"sub/x.bin\") holds \"/\""},
    Refusal{"a part ending in a dot", "foo\r\nfoo.\r\n1.0", "line 2 (\"foo.\") has the part \"foo.\" ending in \".\""},
    Refusal{"a folder ending in a space", "bar \\x.txt\r\n1.0", "has the part \"bar \" ending in \" \""},
    Refusal{"a part of one dot", "sub\\.\\x.txt\r\n1.0", "has the part \".\", made only of dots"},
    Refusal{"a part of three dots", "...\\x.txt\r\n1.0", "has the part \"...\", made only of dots"},
    Refusal{"a doubled separator", "a\\\\b.txt\r\n1.0", "has an empty part"},
    Refusal{"a trailing separator", "sub\\\r\n1.0", "has an empty part"},
    Refusal{"a device with an extension", "nul.txt\r\n1.0", "line 1 (\"nul.txt\") has the part \"nul.txt\", which Windows opens as the device NUL"},
    Refusal{"a device as a folder", "Con\\a.txt\r\n1.0", "the device CON"},
    Refusal{"a device with two extensions", "sub\\aux.def.bak\r\n1.0", "the device AUX"},
    Refusal{"a device followed by spaces", "prn .txt\r\n1.0", "the device PRN"},
    Refusal{"a numbered serial port", "COM9\r\n1.0", "the device COM9"},
    Refusal{"a numbered printer port", "lPt1.x\r\n1.0", "the device LPT1"},
    Refusal{"the list's entry spelt with underscores", "file_lst\r\n1.0", "line 1 (\"file_lst\") maps to the entry FILE_LST, which holds the file list itself"},
    Refusal{"the list's entry spelt with a dash", "FILE-LST\r\n1.0", "holds the file list itself"},
    Refusal{"the list's entry spelt with a space", "file lst\r\n1.0", "holds the file list itself"}));

TEST(FileList, AcceptsTheLimitsAndOddButValidNames) {
    const FileList list = ParseFileList(std::string(65535, 'a') + "\r\nsub\\my file-1.v2.txt\r\n..a\r\n2.00");
    ASSERT_EQ(list.files.size(), 3u);
    EXPECT_EQ(list.files[1].entry, "SUB_MY_FILE_1_V2_TXT");
    EXPECT_EQ(list.files[2].entry, "__A");
    EXPECT_EQ(list.version, "2.00");
    EXPECT_EQ(ParseFileList(ManyFiles(65535)).files.size(), 65535u);
}

// Near misses of the refused names: the rules must not reach past Windows' own.
TEST(FileList, AcceptsNamesThatOnlyResembleRefusedOnes) {
    const FileList list = ParseFileList(
        "console.txt\r\nnulx\r\nCOM10.def\r\nlpt\r\nauxiliary\\a.b\r\nsub\\x.con\r\n"
        " lead.txt\r\na .b\r\n.profile\r\nFile.Lst\r\nsub\\file.lst\r\nfile.lst.txt\r\n1.0");
    ASSERT_EQ(list.files.size(), 12u);
    EXPECT_TRUE(list.files[9].isList);
    EXPECT_FALSE(list.files[10].isList);
    EXPECT_FALSE(list.files[11].isList);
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
