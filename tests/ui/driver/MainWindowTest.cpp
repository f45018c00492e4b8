// The main setup window at start-up, checked from outside: title, frame, controls,
// welcome text, start state, keyboard rules and the ways to close it.
#include "Control/Gauge.h"
#include "Screenshot.h"
#include "SetupFixture.h"
#include "SidePicture.h"
#include "support/TempFolder.h"

#include <commctrl.h>

#include <functional>

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::TempFolder;

constexpr COLORREF kSkyBlue = RGB(166, 202, 240);

class MainWindowTest : public SetupTest {
protected:
    void SetUp() override { ASSERT_NE(Launch(TheOptions().setup), nullptr) << "no main window"; }

    // Tabs until `control` has the focus (at most once round the tab order).
    void TabTo(int id) {
        HWND target = MainControl(id);
        for (int i = 0; i < 6 && FocusOf(main_) != target; ++i) {
            HWND before = FocusOf(main_);
            PressKey(main_, VK_TAB);
            WaitUntil([&] { return FocusOf(main_) != before; });
        }
        ASSERT_EQ(FocusOf(main_), target);
    }
};

TEST_F(MainWindowTest, HasTheFixedSkyBlueFrameTitledAfterTheExecutable) {
    SaveWindowShot(main_, "main-window");
    EXPECT_EQ(Text(main_), "SetupPavix");
    EXPECT_TRUE(HasApplicationWindow("Setuppavix"));
    const Place client = ClientPlaceOnScreen(main_);
    EXPECT_EQ(client.width, 555);
    EXPECT_EQ(client.height, 316);
    const LONG_PTR style = Style(main_);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME) << "resizable";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(Centred(main_)) << ToString(WindowPlaceOnScreen(main_));
    // Free background below the memo panel, left of the buttons (once painted).
    COLORREF shown = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const Image pixel = CaptureScreen({client.left + 300, client.top + 300, 1, 1});
        return (shown = RGB(pixel.bgr[2], pixel.bgr[1], pixel.bgr[0])) == kSkyBlue;
    })) << "background 0x" << std::hex << shown;
}

TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThemWithTheirTexts) {
    ExpectControls(main_, {
        {Panel1, 0, std::nullopt, {0, 0, 1, 316}, true},
        {Image2, 0, std::nullopt, {1, 0, 214, 316}, true},
        {Panel2, 0, std::nullopt, {219, 3, 334, 233}, true},
        {GroupBox1, 0, "Target folder:", {219, 238, 336, 44}, true},
        {Edit1, GroupBox1, "c:\\Program Files\\Varnok\\ZELTRA", {7, 16, 243, 21}, true},
        {Button1, GroupBox1, "Browse...", {254, 15, 78, 25}, true},
        {BtnDalej, 0, "Next", {378, 288, 75, 24}, true},
        {BtnKoniec, 0, "Cancel", {477, 288, 75, 24}, true},
        {BtnOK, 0, "OK", {477, 288, 75, 24}, false},
    });
    EXPECT_FALSE(Style(MainControl(Edit1)) & WS_TABSTOP);
}

TEST_F(MainWindowTest, ShowsTheSidePictureAtItsOwnSizeInTheCorner) {
    const Image picture = SidePictureOf(TheOptions().setup);
    ASSERT_EQ(picture.width, 212);
    ASSERT_EQ(picture.height, 312);
    const Place image = ClientPlaceOnScreen(MainControl(Image2));
    // Share of channel values off by more than decoders may round differently; a
    // stretched, moved or missing picture is off nearly everywhere.
    double off = 1.0;
    auto offShare = [&] {
        const Image shown = CaptureScreen({image.left, image.top, picture.width, picture.height});
        size_t count = 0;
        for (size_t i = 0; i < shown.bgr.size(); ++i) count += std::abs(int(shown.bgr[i]) - int(picture.bgr[i])) > 8;
        return off = double(count) / double(shown.bgr.size());
    };
    EXPECT_TRUE(WaitUntil([&] { return offShare() < 0.01; }, kWindowTimeout, 100ms)) << "share off: " << off;
}

TEST_F(MainWindowTest, MemoFillsItsPanelAndShowsTheWelcomeText) {
    HWND panel = MainControl(Panel2), memo = MainControl(M1), gauge = MainControl(G1);
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(ParentOf(memo), panel);
    EXPECT_EQ(ParentOf(gauge), panel);
    // The memo covers the panel inside its bevel; the hidden gauge lies along its bottom.
    RECT inner{};
    ::GetClientRect(panel, &inner);
    const Place memoPlace = PlaceInParent(memo), gaugePlace = PlaceInParent(gauge);
    const int bevel = memoPlace.left;
    EXPECT_LE(bevel, 2);
    EXPECT_EQ(memoPlace, (Place{bevel, bevel, inner.right - 2 * bevel, inner.bottom - 2 * bevel}));
    EXPECT_EQ(gaugePlace, (Place{bevel, inner.bottom - bevel - 22, inner.right - 2 * bevel, 22}));
    EXPECT_EQ(Lines(Text(memo)), WelcomeLines(ExpectedVersion()));
}

TEST_F(MainWindowTest, StartsReadyWithTheFocusOnNext) {
    EXPECT_TRUE(IsShown(MainControl(BtnDalej)) && IsEnabled(MainControl(BtnDalej)));
    EXPECT_TRUE(IsShown(MainControl(Button1)) && IsEnabled(MainControl(Button1)));
    EXPECT_TRUE(IsShown(MainControl(BtnKoniec)) && IsEnabled(MainControl(BtnKoniec)));
    EXPECT_FALSE(IsShown(MainControl(BtnOK)));
    EXPECT_FALSE(IsShown(MainControl(G1)));
    EXPECT_EQ(FocusOf(main_), MainControl(BtnDalej));
}

TEST_F(MainWindowTest, GaugeIsAProgressBarAtZeroBeforeTheInstall) {
    HWND gauge = MainControl(G1);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(ClassName(gauge), ui::Gauge::kClassName);
    // No PBRANGE pointer: memory of this process means nothing to the setup.
    EXPECT_EQ(Send(gauge, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_GE(Send(gauge, PBM_GETRANGE, FALSE, 0), 0);
    EXPECT_EQ(Send(gauge, PBM_GETPOS), 0);
    EXPECT_EQ(Text(gauge), "0%");
}

TEST_F(MainWindowTest, TabVisitsTheShownControlsInOrder) {
    for (int id : {BtnKoniec, Button1, M1, BtnDalej}) {
        PressKey(main_, VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(main_) == MainControl(id); }))
            << "after a tab, expected control id " << id;
    }
}

TEST_F(MainWindowTest, TheMemoKeepsEnterEscAndTypingToItself) {
    ASSERT_NO_FATAL_FAILURE(TabTo(M1));
    const std::string before = Text(MainControl(M1));
    for (WORD key : {WORD(VK_ESCAPE), WORD(VK_RETURN), WORD('A')}) PressKey(main_, key);
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    Settle(main_);
    EXPECT_TRUE(Process().Running());
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_EQ(Process().WaitForWindow(kLicenceFormClass, kQuietPeriod), nullptr) << "Enter pressed Next";
    EXPECT_EQ(Text(MainControl(M1)), before);
}

// Every way of closing the window in the ready state ends the program.
struct CloseCase {
    const char* name;
    std::function<void(HWND main)> close;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class MainWindowCloseTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowCloseTest, EndsTheProgram) {
    GetParam().close(main_);
    const auto exitCode = Process().WaitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "still running";
    EXPECT_EQ(*exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ready, MainWindowCloseTest,
    ::testing::Values(CloseCase{"EscWithTheFocusOnNext", [](HWND main) { PressKey(main, VK_ESCAPE); }},
                      CloseCase{"CancelButton", [](HWND main) { Click(Control(main, BtnKoniec)); }},
                      CloseCase{"CloseBox", [](HWND main) { CloseBox(main); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the setup under another name titles its window after that name, and the
// application (taskbar button, error boxes) after the name cut at its first dot, its
// first letter as it is and the rest in lower case.
struct RenameCase {
    const char* fileName;
    const char* windowTitle;
    const char* applicationTitle;
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.fileName; }

class RenamedSetupTest : public SetupTest, public ::testing::WithParamInterface<RenameCase> {
protected:
    TempFolder folder_;
};

TEST_P(RenamedSetupTest, TitlesTheWindowAfterTheNewName) {
    ASSERT_NE(Launch(folder_.Copy(TheOptions().setup, GetParam().fileName)), nullptr);
    EXPECT_EQ(Text(main_), GetParam().windowTitle);
    EXPECT_TRUE(HasApplicationWindow(GetParam().applicationTitle));
}

INSTANTIATE_TEST_SUITE_P(Copies, RenamedSetupTest,
                         ::testing::Values(RenameCase{"Install ZELTRA.EXE", "Install ZELTRA", "Install zeltra"},
                                           RenameCase{"setup.2.exe", "setup.2", "setup"},
                                           // Letters of two bytes in UTF-8, the first one too.
                                           RenameCase{"ØRJAN ΖΉΤΑ.EXE", "ØRJAN ΖΉΤΑ", "Ørjan ζήτα"}));

}  // namespace
}  // namespace UiDriver
