// Reading lnkinfo's output: liblnk 2018 prints paths as the link holds them, liblnk 2024
// prints each backslash as two; both must give the link's own text, and a real doubled
// separator (a target in a drive root) must stay doubled.
#include "support/Files.h"
#include "support/LnkInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseLnkInfo, GivesThePathsAsTheLinkHoldsThemFromEitherPrinting) {
    struct Case {
        const char* name;
        const char* printed;  // the value as lnkinfo prints it
        bool doubled;         // whether this lnkinfo prints each backslash as two
        const char* held;     // the link's own text
    } const cases[] = {
        {"plain path, single", "C:\\users\\root\\ZELTRA\\Pavix.exe", false, "C:\\users\\root\\ZELTRA\\Pavix.exe"},
        {"plain path, doubled", "C:\\\\users\\\\root\\\\ZELTRA\\\\Pavix.exe", true, "C:\\users\\root\\ZELTRA\\Pavix.exe"},
        {"drive root, single", "Q:\\\\Pavix.exe", false, "Q:\\\\Pavix.exe"},
        {"drive root, doubled", "Q:\\\\\\\\Pavix.exe", true, "Q:\\\\Pavix.exe"},
        {"root folder, single", "Q:\\", false, "Q:\\"},
        {"root folder, doubled", "Q:\\\\", true, "Q:\\"},
        {"no backslash", " ", true, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* end : {"\n", "\r\n"}) {
            const std::string output = std::string("lnkinfo 2018\n\nLink information:\n\tLocal path\t\t\t: ") + c.printed +
                                       end + "\tCommand line arguments\t\t:  " + end;
            const auto fields = TestSupport::ParseLnkInfo(output, c.doubled);
            ASSERT_EQ(fields.count("Local path"), 1u);
            EXPECT_EQ(fields.at("Local path"), c.held);
            EXPECT_EQ(fields.count("Command line arguments") ? fields.at("Command line arguments") : "(none)", " ");
        }
    }
}

// The host's own lnkinfo, on links whose local path is known: whatever it prints, the
// fields read give the link's text, a doubled separator included.
TEST(RunLnkInfo, ReadsALinksLocalPathAsTheLinkHoldsIt) {
    TestSupport::TempFolder scratch;
    for (const char* path : {"C:\\users\\root\\ZELTRA\\Pavix.exe", "Q:\\\\Pavix.exe", "Q:\\", "C:\\a\\\\b\\\\\\c"}) {
        SCOPED_TRACE(path);
        const std::string link = scratch / "known.lnk";
        TestSupport::WriteFileBytes(link, TestSupport::LinkWithLocalPath(path));
        const TestSupport::LnkInfoRun read = TestSupport::RunLnkInfo(link);
        ASSERT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.fields.count("Local path") ? read.fields.at("Local path") : "(none)", path) << read.output;
    }
}

}  // namespace
