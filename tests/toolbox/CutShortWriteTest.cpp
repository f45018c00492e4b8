// A file whose one write the system cuts short is not left behind, not even where it
// replaced an earlier file or where a scanner opens it the moment it is closed. The write
// is cut by a file size limit on the process that writes (1 KiB, against an entry of
// 3,000 bytes), with the limit's signal ignored, so that the write falls short as on a
// full disk instead of ending the process: the limit applies to one process only, so the
// writer is a program of its own (extract_one), started through the host's shell.
#include "support/Files.h"
#include "support/TempFolder.h"
#include "support/WineHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::FileExists;
using TestSupport::NativeResult;
using TestSupport::ReadFileBytes;
using TestSupport::RunNative;
using TestSupport::TempFolder;
using TestSupport::UnixPath;
using TestSupport::WriteFileBytes;

struct CutCase {
    const char* name;
    bool limited;      // the write is cut short
    bool earlierFile;  // the file exists before, with other bytes
    bool scanner;      // opened by another reader as soon as the writer closes it
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutShortWrite : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutShortWrite, LeavesNoFileWithPartOfTheBytes) {
    const CutCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder / "data.bin";
    if (c.earlierFile) WriteFileBytes(path, "the earlier installation's bytes");

    const std::string limit = c.limited ? "trap '' XFSZ; ulimit -f 1; " : "";
    const NativeResult run = RunNative({"bash", "-c", limit + "exec wine \"$0\" \"$@\"", UnixPath(EXTRACT_ONE),
                                        UNPACK_FIXTURE_MODULE, "SUB_DATA_BIN", folder.Path() + "\\", "data.bin",
                                        c.scanner ? "scanner" : "alone"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (!c.limited) {
        EXPECT_NE(run.output.find("answer=true"), std::string::npos) << run.output;
        EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(UNPACK_FIXTURE_DIR "\\sub\\data.bin"));
        return;
    }
    EXPECT_NE(run.output.find("answer=false"), std::string::npos) << run.output;
    EXPECT_FALSE(FileExists(path)) << "a file cut short was left behind: " << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, CutShortWrite,
    ::testing::Values(CutCase{"WholeWithoutTheLimit", false, false, false},
                      CutCase{"NewFile", true, false, false},
                      CutCase{"ReplacingAnEarlierFile", true, true, false},
                      CutCase{"OpenedByAScannerOnceClosed", true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
