// The agreement dialog behind "Next": layout, the agreement text, and the rules by which
// the user may go on only after choosing "Accept".
#include "LicenceText.h"
#include "Screenshot.h"
#include "SetupFixture.h"

#include <algorithm>
#include <functional>

namespace UiDriver {
namespace {

using namespace ControlIds;

class AgreementDialogTest : public SetupTest {
protected:
    void SetUp() override {
        ASSERT_NE(Launch(TheOptions().setup), nullptr) << "no main window";
        memoBefore_ = Text(MainControl(M1));
        ASSERT_NO_FATAL_FAILURE(Open());
    }

    // Presses "Next" in the main window and waits for the dialog.
    void Open() {
        Click(MainControl(BtnDalej));
        dialog_ = Process().WaitForWindow(kLicenceFormClass);
        ASSERT_NE(dialog_, nullptr) << "the agreement dialog did not show";
    }
    HWND Item(int id) const { return Control(dialog_, id); }
    bool Checked(int id) const { return Send(Item(id), BM_GETCHECK) == BST_CHECKED; }
    bool DialogShown() const { return ::IsWindowVisible(dialog_) != FALSE; }
    // Clicks a radio button (which also takes the focus) and waits until it is selected.
    void Choose(int radio) {
        Click(Item(radio));
        ASSERT_TRUE(WaitUntil([&] { return Checked(radio); })) << "radio button " << radio << " not selected";
    }
    // A key that must do nothing: the dialog stays and "&Next" keeps its state.
    void ExpectKeyIgnored(WORD key) {
        const bool nextEnabled = IsEnabled(Item(LicenceBitBtn1));
        PressKey(dialog_, key);
        ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
        Settle(dialog_);
        EXPECT_TRUE(DialogShown()) << "key " << key << " closed the dialog";
        EXPECT_EQ(IsEnabled(Item(LicenceBitBtn1)), nextEnabled);
    }
    // After the dialog closed without acceptance: the main window is still ready and unchanged.
    void ExpectDeclined() {
        ASSERT_TRUE(WaitUntil([&] { return !DialogShown(); })) << "the dialog stayed open";
        Settle(main_);
        EXPECT_TRUE(Process().Running());
        EXPECT_TRUE(IsEnabled(MainControl(BtnDalej)));
        EXPECT_TRUE(IsShown(MainControl(BtnKoniec)));
        EXPECT_FALSE(IsShown(MainControl(G1)));
        EXPECT_EQ(Text(MainControl(M1)), memoBefore_);
    }

    HWND dialog_ = nullptr;
    std::string memoBefore_;
};

TEST_F(AgreementDialogTest, ShowsTheAgreementInAToolWindow) {
    SaveWindowShot(dialog_, "agreement-dialog");
    EXPECT_EQ(Text(dialog_), "Licence agreement");
    const Place client = ClientPlaceOnScreen(dialog_);
    EXPECT_EQ(client.width, 476);
    EXPECT_EQ(client.height, 468);
    EXPECT_TRUE(ExStyle(dialog_) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(Style(dialog_) & WS_SYSMENU);
    EXPECT_FALSE(Style(dialog_) & WS_THICKFRAME);
    EXPECT_TRUE(Centred(dialog_)) << ToString(WindowPlaceOnScreen(dialog_));
    ExpectControls(dialog_, {
        {Memo1, 0, std::nullopt, {0, 0, 476, 426}, true},
        {LicencePanel1, 0, std::nullopt, {0, 426, 476, 42}, true},
        {LicenceGroupBox1, LicencePanel1, "", {4, 1, 265, 35}, true},
        {RadioButton1, LicenceGroupBox1, "Accept", {12, 12, 113, 17}, true},
        {RadioButton2, LicenceGroupBox1, "Do not accept", {143, 12, 113, 17}, true},
        {LicenceBitBtn1, LicencePanel1, "&Next", {289, 9, 75, 25}, true},
        {LicenceBitBtn2, LicencePanel1, "C&ancel", {388, 9, 75, 25}, true},
    });
    EXPECT_TRUE(Style(Item(Memo1)) & WS_VSCROLL);
    EXPECT_FALSE(Checked(RadioButton1));
    EXPECT_TRUE(Checked(RadioButton2));
    EXPECT_FALSE(IsEnabled(Item(LicenceBitBtn1)));
    EXPECT_TRUE(IsEnabled(Item(LicenceBitBtn2)));
    EXPECT_EQ(FocusOf(dialog_), Item(Memo1));
}

// The memo holds the agreement line for line; the layout of its lines (numbered clauses,
// indents, nothing too long for the memo) is checked with the text itself.
TEST_F(AgreementDialogTest, TextIsTheAgreementLineForLine) {
    EXPECT_EQ(Lines(Text(Item(Memo1))), LicenceText());
}

TEST_F(AgreementDialogTest, EnterDoesNothingUntilAcceptIsChosen) {
    ExpectKeyIgnored(VK_RETURN);  // the focus is in the memo, which takes Enter
    ASSERT_NO_FATAL_FAILURE(Choose(RadioButton2));
    ExpectKeyIgnored(VK_RETURN);  // "&Next" is the default button, but disabled
    EXPECT_FALSE(IsEnabled(Item(LicenceBitBtn1)));
}

TEST_F(AgreementDialogTest, AcceptEnablesNextAndDoNotAcceptDisablesItAgain) {
    ASSERT_NO_FATAL_FAILURE(Choose(RadioButton1));
    EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Item(LicenceBitBtn1)); }));
    EXPECT_FALSE(Checked(RadioButton2));
    ASSERT_NO_FATAL_FAILURE(Choose(RadioButton2));
    EXPECT_TRUE(WaitUntil([&] { return !IsEnabled(Item(LicenceBitBtn1)); }));
    EXPECT_FALSE(Checked(RadioButton1));
}

TEST_F(AgreementDialogTest, EscInTheMemoStaysInTheMemo) { ExpectKeyIgnored(VK_ESCAPE); }

// Every way out but "&Next" declines, also after "Accept" was chosen.
struct DeclineCase {
    const char* name;
    bool acceptFirst;
    std::function<void(HWND dialog)> close;
};

void PrintTo(const DeclineCase& c, std::ostream* out) { *out << c.name; }

class AgreementDeclineTest : public AgreementDialogTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(AgreementDeclineTest, LeavesTheMainWindowReady) {
    ASSERT_NO_FATAL_FAILURE(Choose(GetParam().acceptFirst ? RadioButton1 : RadioButton2));
    GetParam().close(dialog_);
    ExpectDeclined();
}

INSTANTIATE_TEST_SUITE_P(
    Closing, AgreementDeclineTest,
    ::testing::Values(
        DeclineCase{"CancelButton", false, [](HWND d) { Click(Control(d, LicenceBitBtn2)); }},
        DeclineCase{"EscOnARadioButton", false, [](HWND d) { PressKey(d, VK_ESCAPE); }},
        DeclineCase{"CloseBoxAfterAccept", true, [](HWND d) { CloseBox(d); }},
        DeclineCase{"CancelAfterAccept", true, [](HWND d) { Click(Control(d, LicenceBitBtn2)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgreementDialogTest, KeepsChoiceAndScrollPositionWhenShownAgain) {
    // The scroll position as the user sees it: a picture of the text. Text is sparse, so a
    // scroll changes some thousand pixels; a blinking caret changes a few dozen.
    auto textPicture = [&] { Settle(dialog_); ::Sleep(200); return CaptureScreen(ClientPlaceOnScreen(Item(Memo1))); };
    const Image atTop = textPicture();
    PressKey(dialog_, VK_NEXT);  // the memo has the focus when the dialog opens
    PressKey(dialog_, VK_NEXT);
    const Image scrolled = textPicture();
    ASSERT_GT(DifferingShare(atTop, scrolled), 0.002) << "Page Down did not scroll the text";
    ASSERT_NO_FATAL_FAILURE(Choose(RadioButton1));
    Click(Item(LicenceBitBtn2));
    ASSERT_TRUE(WaitUntil([&] { return !DialogShown(); }));

    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Checked(RadioButton1));
    EXPECT_FALSE(Checked(RadioButton2));
    EXPECT_TRUE(IsEnabled(Item(LicenceBitBtn1)));
    EXPECT_LT(DifferingShare(textPicture(), scrolled), 0.0005) << "the text does not show where it was left";
}

}  // namespace
}  // namespace UiDriver
