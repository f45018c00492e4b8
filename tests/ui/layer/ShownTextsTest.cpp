// Texts the setup shows, checked without a window: the standard error box's text, the
// application title, and the shape of the agreement text.
#include "LicenceText.h"
#include "MessageBoxes/ErrorBox.h"
#include "Window/AppTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(ErrorBoxTextTest, AppendsAPeriodOnlyAfterCharactersThatSortAfterIt) {
    const TextCase cases[] = {
        {"Resource file_lst not found", "Resource file_lst not found."},
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},  // ")" sorts before "."
        {"Unable to create directory", "Unable to create directory."},
        {"Already ends.", "Already ends."},
        {"Why?", "Why?."},
        {"Drive C:", "Drive C:."},
        {"Error 5", "Error 5."},
        {"path/", "path/."},  // "/" follows "." in the code page
        {"dash-", "dash-"},   // "-" precedes it
        {"trailing space ", "trailing space "},
        {"Pozna\xf1", "Pozna\xf1."},  // code-page letters above 0x7F count as letters
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ErrorBoxText(c.in), c.out) << "message: " << c.in;
}

TEST(ApplicationTitleTest, CutsAtTheFirstDotAndLowersAllButTheFirstLetter) {
    const TextCase cases[] = {
        {"C:\\Program Files\\Setup\\SetupPavix.exe", "Setuppavix"},
        {"C:\\SETUP.EXE", "Setup"},
        {"Z:\\tmp\\My.Setup.v2.exe", "My"},
        {"C:\\dotted.dir\\Plain", "Plain"},
        {"setup.exe", "setup"},
        {"C:\\x\\S.exe", "S"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ApplicationTitle(c.in), c.out) << "path: " << c.in;
}

TEST(LicenceTextTest, HasTheLayoutTheDialogIsMadeFor) {
    const auto& lines = LicenceText();
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_EQ(lines[0], std::string(18, ' ') + "LICENSE AGREEMENT");

    const auto longest = std::max_element(lines.begin(), lines.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(longest->size(), 62u) << *longest;

    // Every line after the heading opens a clause, continues one, opens a point of
    // clause 4 or continues a point; clauses run 1) to 11) and points a) to c).
    const std::regex clause(R"(^(\d+)\) \S.*)");
    const std::regex continuation(R"(^   \S.*)");
    const std::regex point(R"(^    ([a-c])\) \S.*)");
    const std::regex pointContinuation(R"(^       \S.*)");
    int clauses = 0;
    std::string points;
    bool inPoint = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::smatch m;
        EXPECT_FALSE(line.empty()) << "line " << i + 1;
        EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "trailing space in line " << i + 1;
        if (std::regex_match(line, m, clause)) {
            EXPECT_EQ(std::stoi(m[1]), ++clauses) << line;
            inPoint = false;
        } else if (std::regex_match(line, m, point)) {
            EXPECT_EQ(clauses, 4) << line;
            points += m[1].str();
            inPoint = true;
        } else if (inPoint) {
            EXPECT_TRUE(std::regex_match(line, pointContinuation)) << line;
        } else {
            EXPECT_TRUE(std::regex_match(line, continuation)) << line;
        }
    }
    EXPECT_EQ(clauses, 11);
    EXPECT_EQ(points, "abc");
}

}  // namespace
