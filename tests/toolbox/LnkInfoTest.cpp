// Reading lnkinfo's output: liblnk 2018 prints paths as the link holds them, liblnk 2024
// prints each backslash as two; both must give the link's own text, and a real doubled
// separator (a target in a drive root) must stay doubled.
#include "support/LnkInfo.h"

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

}  // namespace
