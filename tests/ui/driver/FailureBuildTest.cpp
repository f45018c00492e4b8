// Builds whose file list cannot be read: the standard error box names the fault under
// the application title, and the main window still opens without a version.
#include "MessageBoxes.h"
#include "Screenshot.h"
#include "SetupFixture.h"
#include "support/TempFolder.h"

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::TempFolder;

struct FailureCase {
    const char* name;
    std::string Options::*build;
    const char* fileName;  // the name the build runs under
    const char* boxTitle;  // the application title: name cut at the first dot, first letter
                           // as it is, the rest lower case
    const char* message;
    const char* windowTitle;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureBuildTest : public SetupTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    TempFolder folder_;
};

TEST_P(FailureBuildTest, ShowsTheErrorBoxThenTheWindowWithoutVersion) {
    const FailureCase& c = GetParam();
    process_.emplace(folder_.Copy(TheOptions().*c.build, c.fileName));
    HWND box = process_->WaitForMessageBox(c.boxTitle);
    ASSERT_NE(box, nullptr) << "no message box titled " << c.boxTitle;
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, c.message);
    EXPECT_EQ(view.buttons, std::vector<std::string>{"OK"});
    ASSERT_NE(view.icon, nullptr) << "no icon";
    EXPECT_TRUE(ShowsSystemIcon(view.icon, IDI_HAND)) << "not the stop icon";
    SaveWindowShot(box, std::string("error-box-") + c.name);

    Answer(box, "OK");
    main_ = process_->WaitForWindow(kMainFormClass);
    ASSERT_NE(main_, nullptr) << "no main window after the error";
    EXPECT_EQ(Text(main_), c.windowTitle);
    EXPECT_EQ(Lines(Text(MainControl(M1))), WelcomeLines("_____"));
    EXPECT_TRUE(IsEnabled(MainControl(BtnDalej)));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FailureBuildTest,
    ::testing::Values(
        FailureCase{"MissingList", &Options::missingList, "SetupMissingList.exe", "Setupmissinglist",
                    "Resource file_lst not found.", "SetupMissingList"},
        // ")" sorts before ".", so no period is added.
        FailureCase{"EmptyList", &Options::emptyList, "SetupEmptyList.exe", "Setupemptylist",
                    "List index out of bounds (-1)", "SetupEmptyList"},
        FailureCase{"DottedName", &Options::missingList, "broken.LIST.setup.exe", "broken",
                    "Resource file_lst not found.", "broken.LIST.setup"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiDriver
