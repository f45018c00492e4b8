// The shortcut dialog offered after a successful install: its look, the choices of
// links, the folder the links point at, and an error while a link is made.
#include "InstallFixture.h"
#include "MessageBoxes.h"
#include "Screenshot.h"

#include <functional>

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::FolderExists;
using TestSupport::RegistryValueGuard;

class ShortcutDialogTest : public InstallTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InstallTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(SetTarget(target_));
        ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
        ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
        dialog_ = ShortcutDialog();
    }

    HWND Item(int id) const { return Control(dialog_, id); }
    bool Ticked(int id) const { return Send(Item(id), BM_GETCHECK) == BST_CHECKED; }
    void Untick(int id) {
        Click(Item(id));
        ASSERT_TRUE(WaitUntil([&] { return !Ticked(id); })) << "check box " << id << " stayed ticked";
    }
    void ExpectNoLinks() {
        EXPECT_TRUE(FilesBelow(Desktop()).empty());
        EXPECT_TRUE(FilesBelow(Programs()).empty());
        EXPECT_FALSE(FolderExists(Programs() + "\\Varnok")) << "the group folder was made";
    }

    const std::string target_ = scratch_.Path() + "\\ZELTRA";
    HWND dialog_ = nullptr;
};

TEST_F(ShortcutDialogTest, OffersBothLinksTickedInASmallToolWindow) {
    EXPECT_EQ(Text(dialog_), "Shorcut");
    const Place client = ClientPlaceOnScreen(dialog_);
    EXPECT_EQ(client.width, 221);
    EXPECT_EQ(client.height, 88);
    EXPECT_TRUE(ExStyle(dialog_) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(Style(dialog_) & WS_SYSMENU);
    EXPECT_TRUE(Centred(dialog_)) << ToString(WindowPlaceOnScreen(dialog_));
    ExpectControls(dialog_, {
        {ShortcutGroupBox1, 0, "Create shortcut to program:", {0, 2, 220, 46}, true},
        {CheckBox1, ShortcutGroupBox1, "on desktop", {17, 19, 97, 17}, true},
        {CheckBox2, ShortcutGroupBox1, "in Menu Start", {112, 20, 97, 17}, true},
        {ShortcutBitBtn1, 0, "Yes", {21, 57, 75, 25}, true},
        {ShortcutBitBtn2, 0, "No", {120, 58, 75, 25}, true},
    });
    EXPECT_TRUE(Ticked(CheckBox1));
    EXPECT_TRUE(Ticked(CheckBox2));
    EXPECT_EQ(FocusOf(dialog_), Item(ShortcutBitBtn1));
    EXPECT_FALSE(IsEnabled(main_)) << "the main window takes input while the dialog is up";
}

// Each way out of the dialog, with the links it leaves.
struct Choice {
    const char* name;
    bool desktop, menu;  // the boxes left ticked
    std::function<void(HWND dialog)> close;
    bool desktopLink, menuLink;
};

void PrintTo(const Choice& c, std::ostream* out) { *out << c.name; }

class ShortcutChoiceTest : public ShortcutDialogTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(ShortcutChoiceTest, MakesTheTickedLinksOnlyOnYes) {
    const Choice& c = GetParam();
    if (!c.desktop) {
        ASSERT_NO_FATAL_FAILURE(Untick(CheckBox1));
    }
    if (!c.menu) {
        ASSERT_NO_FATAL_FAILURE(Untick(CheckBox2));
    }
    c.close(dialog_);
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
    ExpectInstalledState();

    EXPECT_EQ(FilesBelow(Desktop()), c.desktopLink ? std::set<std::string>{"PAVIX.LNK"} : std::set<std::string>{});
    EXPECT_EQ(FilesBelow(Programs()),
              c.menuLink ? std::set<std::string>{"VARNOK\\PAVIX.LNK"} : std::set<std::string>{});
    EXPECT_EQ(FolderExists(Programs() + "\\Varnok"), c.menuLink) << "group folder";
    if (c.desktopLink) ExpectLinkTo(Desktop() + "\\Pavix.lnk", target_);
    if (c.menuLink) ExpectLinkTo(Programs() + "\\Varnok\\Pavix.lnk", target_);
}

void PressYes(HWND dialog) { Click(Control(dialog, ShortcutBitBtn1)); }

INSTANTIATE_TEST_SUITE_P(
    Ways, ShortcutChoiceTest,
    ::testing::Values(Choice{"OnlyMenuStart", false, true, PressYes, false, true},
                      Choice{"BothCleared", false, false, PressYes, false, false},
                      Choice{"No", true, true, [](HWND d) { Click(Control(d, ShortcutBitBtn2)); }, false, false},
                      Choice{"Esc", true, true, [](HWND d) { PressKey(d, VK_ESCAPE); }, false, false},
                      Choice{"CloseBox", true, true, [](HWND d) { CloseBox(d); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortcutDialogTest, LinksPointAtTheFolderTheTargetBoxShowsWhenYesIsPressed) {
    const std::string moved = scratch_.Path() + "\\elsewhere";
    ASSERT_NO_FATAL_FAILURE(SetTarget(moved));
    PressYes(dialog_);
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
    ExpectLinkTo(Desktop() + "\\Pavix.lnk", moved);
    ExpectLinkTo(Programs() + "\\Varnok\\Pavix.lnk", moved);
}

TEST_F(ShortcutDialogTest, AnErrorWhileMakingTheDesktopLinkSkipsTheOtherAndStillCloses) {
    // A "Desktop" value that is not a string cannot be used; Wine would rewrite it from
    // "User Shell Folders" were that value there.
    RegistryValueGuard::Delete(kUserShellFoldersKey, "Desktop");
    RegistryValueGuard::Set(kShellFoldersKey, "Desktop", REG_DWORD, std::string("\1\0\0\0", 4));
    PressYes(dialog_);
    HWND box = WaitForStandardErrorBox();
    ASSERT_NE(box, nullptr) << "no error box";
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, "Invalid data type for 'Desktop'");  // "'" sorts before ".": no period
    EXPECT_EQ(view.buttons, std::vector<std::string>{"OK"});
    SaveWindowShot(box, "error-box-shortcut");
    Answer(box, "OK");
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
    ExpectInstalledState();
    ExpectNoLinks();
}

}  // namespace
}  // namespace UiDriver
