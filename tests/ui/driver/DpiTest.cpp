// The setup at a display scale, checked from outside in a Wine session set to the DPI
// given with --dpi: every window's client size and each control's place and size at the
// 96-DPI layout scaled by DPI/96 (within a pixel), and the keyboard rules. Wine answers
// no WM_GETFONT from another process, so the fonts are checked in process (DpiLayoutTest).
#include "FolderPicker/SelectDirectory.h"
#include "InstallFixture.h"
#include "MessageBoxes.h"
#include "Screenshot.h"

#include <cstdlib>

namespace UiDriver {
namespace {

using namespace ControlIds;

// A row of a window's 96-DPI layout: the control, its parent, its place.
struct LayoutRow {
    int id;
    int parentId;
    Place place;
};

const std::vector<LayoutRow> kMainLayout = {
    {Main::Panel1, 0, {0, 0, 1, 316}},
    {Main::Image2, 0, {1, 0, 214, 316}},
    {Main::Panel2, 0, {219, 3, 334, 233}},
    {Main::M1, Main::Panel2, {1, 1, 332, 231}},
    {Main::GroupBox1, 0, {219, 238, 336, 44}},
    {Main::Edit1, Main::GroupBox1, {7, 16, 243, 21}},
    {Main::Button1, Main::GroupBox1, {254, 15, 78, 25}},
    {Main::BtnDalej, 0, {378, 288, 75, 24}},
    {Main::BtnKoniec, 0, {477, 288, 75, 24}},
    {Main::BtnOK, 0, {477, 288, 75, 24}},
};

const std::vector<LayoutRow> kAgreementLayout = {
    {Licence::Memo1, 0, {0, 0, 476, 426}},
    {Licence::LicencePanel1, 0, {0, 426, 476, 42}},
    {Licence::LicenceGroupBox1, Licence::LicencePanel1, {4, 1, 265, 35}},
    {Licence::RadioButton1, Licence::LicenceGroupBox1, {12, 12, 113, 17}},
    {Licence::RadioButton2, Licence::LicenceGroupBox1, {143, 12, 113, 17}},
    {Licence::LicenceBitBtn1, Licence::LicencePanel1, {289, 9, 75, 25}},
    {Licence::LicenceBitBtn2, Licence::LicencePanel1, {388, 9, 75, 25}},
};

const std::vector<LayoutRow> kShortcutLayout = {
    {Shortcut::ShortcutGroupBox1, 0, {0, 2, 220, 46}},
    {Shortcut::CheckBox1, Shortcut::ShortcutGroupBox1, {17, 19, 97, 17}},
    {Shortcut::CheckBox2, Shortcut::ShortcutGroupBox1, {112, 20, 97, 17}},
    {Shortcut::ShortcutBitBtn1, 0, {21, 57, 75, 25}},
    {Shortcut::ShortcutBitBtn2, 0, {120, 58, 75, 25}},
};

namespace Pick = ui::SelectDirIds;
const std::vector<LayoutRow> kPickerLayout = {
    {Pick::NameLabel, 0, {8, 8, 336, 14}},
    {Pick::Name, 0, {8, 24, 336, 21}},
    {Pick::FoldersLabel, 0, {8, 54, 164, 14}},
    {Pick::Folders, 0, {8, 70, 164, 150}},
    {Pick::FilesLabel, 0, {180, 54, 164, 14}},
    {Pick::Files, 0, {180, 70, 164, 150}},
    {Pick::DrivesLabel, 0, {8, 228, 164, 14}},
    {Pick::Ok, 0, {182, 243, 75, 25}},
    {Pick::Cancel, 0, {269, 243, 75, 25}},
};

bool Near(int actual, int expected) { return std::abs(actual - expected) <= 1; }
bool Near(const Place& a, const Place& b) {
    return Near(a.left, b.left) && Near(a.top, b.top) && Near(a.width, b.width) && Near(a.height, b.height);
}

class DpiTest : public InstallTest {
protected:
    void SetUp() override {
        dpi_ = TheOptions().dpi;
        if (dpi_ == 0) GTEST_SKIP() << "no --dpi given";
        // Our own reading of the setup's windows must not be scaled back to 96 DPI.
        ::SetProcessDPIAware();
        InstallTest::SetUp();
    }

    int S(int value) const { return ::MulDiv(value, dpi_, 96); }
    Place S(const Place& p) const { return {S(p.left), S(p.top), S(p.width), S(p.height)}; }

    void ExpectClientSize(HWND form, int width, int height) const {
        RECT client{};
        ASSERT_TRUE(::GetClientRect(form, &client));
        EXPECT_TRUE(Near(client.right, S(width)) && Near(client.bottom, S(height)))
            << client.right << " x " << client.bottom << ", expected " << S(width) << " x " << S(height);
    }

    void ExpectLayout(HWND form, const std::vector<LayoutRow>& rows) const {
        for (const LayoutRow& row : rows) {
            SCOPED_TRACE("control id " + std::to_string(row.id));
            HWND control = Control(form, row.id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ParentOf(control), row.parentId ? Control(form, row.parentId) : form);
            const Place place = PlaceInParent(control);
            EXPECT_TRUE(Near(place, S(row.place))) << ToString(place) << ", expected " << ToString(S(row.place));
        }
    }

    // Our "Error" and "Confirm" boxes, laid out around their text: the icon, the text
    // beside it and `buttons` buttons along the bottom, each at its scaled place and font.
    void ExpectMessageDialogLayout(HWND box, int buttons) const {
        RECT client{};
        ASSERT_TRUE(::GetClientRect(box, &client));
        HWND icon = Control(box, 1), text = Control(box, 2);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(Near(PlaceInParent(icon), S(Place{12, 12, 32, 32}))) << ToString(PlaceInParent(icon));
        const Place label = PlaceInParent(text);
        EXPECT_TRUE(Near(label.left, S(56))) << ToString(label);
        EXPECT_LE(label.left + label.width, client.right - S(12) + 1) << "text clipped on the right";
        for (int i = 0; i < buttons; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            HWND button = Control(box, 10 + i);
            ASSERT_NE(button, nullptr);
            const Place place = PlaceInParent(button);
            EXPECT_TRUE(Near(place.width, S(75)) && Near(place.height, S(25))) << ToString(place);
            EXPECT_TRUE(std::abs(place.top + place.height + S(12) - client.bottom) <= 2) << ToString(place);
            EXPECT_GE(place.top, label.top + label.height) << "buttons over the text";
        }
        EXPECT_TRUE(Centred(box)) << ToString(WindowPlaceOnScreen(box));
    }

    std::string Shot(const std::string& name) const { return name + "-" + std::to_string(dpi_) + "dpi"; }

    // Tab from the focused control visits `ids` in order.
    void ExpectTabOrder(HWND form, const std::vector<int>& ids) {
        for (int id : ids) {
            PressKey(form, VK_TAB);
            EXPECT_TRUE(WaitUntil([&] { return FocusOf(form) == Control(form, id); })) << "after a tab, expected id " << id;
        }
    }

    int dpi_ = 0;
};

TEST_F(DpiTest, EveryWindowFollowsTheScaledLayout) {
    {
        SCOPED_TRACE("main window");
        SaveWindowShot(main_, Shot("main-window"));
        ExpectClientSize(main_, 555, 316);
        EXPECT_TRUE(Centred(main_)) << ToString(WindowPlaceOnScreen(main_));
        ExpectLayout(main_, kMainLayout);
        // The gauge's strip along the bottom of the memo's panel, inside its bevel.
        const Place gauge = PlaceInParent(MainControl(Main::G1));
        EXPECT_TRUE(Near(gauge.height, S(22))) << ToString(gauge);
        EXPECT_EQ(FocusOf(main_), MainControl(Main::BtnDalej));
        ExpectTabOrder(main_, {Main::BtnKoniec, Main::Button1, Main::M1, Main::BtnDalej});
    }
    {
        SCOPED_TRACE("shortcut dialog, made hidden at start");
        const std::vector<HWND> dialogs = Process().Windows(kShortcutFormClass);
        ASSERT_EQ(dialogs.size(), 1u);
        ExpectClientSize(dialogs[0], 221, 88);
        ExpectLayout(dialogs[0], kShortcutLayout);
    }
    {
        SCOPED_TRACE("agreement dialog");
        Click(MainControl(Main::BtnDalej));
        HWND dialog = Process().WaitForWindow(kLicenceFormClass);
        ASSERT_NE(dialog, nullptr);
        Settle(dialog);
        SaveWindowShot(dialog, Shot("agreement-dialog"));
        ExpectClientSize(dialog, 476, 468);
        EXPECT_TRUE(Centred(dialog)) << ToString(WindowPlaceOnScreen(dialog));
        ExpectLayout(dialog, kAgreementLayout);
        EXPECT_EQ(FocusOf(dialog), Control(dialog, Licence::Memo1));
        // Enter does nothing while "Do not accept" is chosen; Esc cancels.
        Click(Control(dialog, Licence::RadioButton2));
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(dialog) == Control(dialog, Licence::RadioButton2); }));
        PressKey(dialog, VK_RETURN);
        ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
        Settle(dialog);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "Enter closed the dialog";
        PressKey(dialog, VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(dialog); })) << "Esc did not close the dialog";
        Settle(main_);
    }
    {
        SCOPED_TRACE("folder picker and its question");
        HWND picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        Settle(picker);
        SaveWindowShot(picker, Shot("folder-picker"));
        ExpectClientSize(picker, 352, 276);
        EXPECT_TRUE(Centred(picker)) << ToString(WindowPlaceOnScreen(picker));
        ExpectLayout(picker, kPickerLayout);
        ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker, scratch_.Path() + "\\new"));
        HWND box = WaitForMessageDialog("Confirm");
        ASSERT_NE(box, nullptr);
        ExpectMessageDialogLayout(box, 2);
        PressKey(box, VK_ESCAPE);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }));
        PressKey(picker, VK_ESCAPE);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(picker) || !::IsWindowVisible(picker); }));
        Settle(main_);
    }
    {
        SCOPED_TRACE("error box");
        ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path() + "\\file\\ZELTRA"));
        TestSupport::WriteFileBytes(scratch_.Path() + "\\file", "not a folder");
        ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
        HWND box = WaitForMessageDialog("Error");
        ASSERT_NE(box, nullptr);
        ExpectMessageDialogLayout(box, 1);
        PressKey(box, VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }));
    }
}

}  // namespace
}  // namespace UiDriver
