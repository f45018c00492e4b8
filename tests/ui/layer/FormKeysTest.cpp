// The keyboard rules of a form: Enter and Esc press only a default or cancel button that
// is visible and enabled and never while a memo has the focus; Tab follows the form's
// order; arrows and Alt mnemonics pick radio buttons.
#include "TestForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* name;
    std::function<void(TestForm&)> arrange;  // also puts the focus somewhere
    WPARAM key;
    int defaultClicks;
    int cancelClicks;
    int plainClicks;
};

TEST_F(ShownFormTest, EnterAndEscapeActOnlyOnAVisibleEnabledButtonAndNotInAMemo) {
    const KeyCase cases[] = {
        {"Enter on a radio button presses the default button", [](TestForm& f) { f.RadioB.SetFocus(); },
         VK_RETURN, 1, 0, 0},
        {"Esc on a radio button presses the cancel button", [](TestForm& f) { f.RadioB.SetFocus(); },
         VK_ESCAPE, 0, 1, 0},
        {"Enter in the memo stays in the memo", [](TestForm& f) { f.Memo.SetFocus(); }, VK_RETURN, 0, 0, 0},
        {"Esc in the memo stays in the memo", [](TestForm& f) { f.Memo.SetFocus(); }, VK_ESCAPE, 0, 0, 0},
        {"Enter presses a focused push button rather than the default", [](TestForm& f) { f.Plain.SetFocus(); },
         VK_RETURN, 0, 0, 1},
        {"Enter does nothing while the default button is disabled",
         [](TestForm& f) {
             f.Default.SetEnabled(false);
             f.RadioB.SetFocus();
         },
         VK_RETURN, 0, 0, 0},
        {"Enter does nothing while the default button is hidden",
         [](TestForm& f) {
             f.Default.Hide();
             f.RadioB.SetFocus();
         },
         VK_RETURN, 0, 0, 0},
        {"Esc does nothing while the cancel button is disabled",
         [](TestForm& f) {
             f.Cancel.SetEnabled(false);
             f.RadioB.SetFocus();
         },
         VK_ESCAPE, 0, 0, 0},
        {"Esc does nothing while the cancel button is hidden",
         [](TestForm& f) {
             f.Cancel.Hide();
             f.RadioB.SetFocus();
         },
         VK_ESCAPE, 0, 0, 0},
        {"a focused default button that gets disabled takes Enter with it",
         [](TestForm& f) {
             f.Default.SetFocus();
             f.Default.SetEnabled(false);
         },
         VK_RETURN, 0, 0, 0},
        {"Esc still reaches the cancel button after the focused button was hidden",
         [](TestForm& f) {
             f.Plain.SetFocus();
             f.Plain.Hide();
         },
         VK_ESCAPE, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (ui::Button* button : {&form.Default, &form.Cancel, &form.Plain}) {
            button->SetEnabled(true);
            button->Show();
        }
        form.defaultClicks = form.cancelClicks = form.plainClicks = 0;
        c.arrange(form);
        Pump();
        HWND focus = ::GetFocus();
        ASSERT_TRUE(form.FocusWithin(focus));
        PressKey(focus, c.key);
        EXPECT_EQ(form.defaultClicks, c.defaultClicks);
        EXPECT_EQ(form.cancelClicks, c.cancelClicks);
        EXPECT_EQ(form.plainClicks, c.plainClicks);
    }
}

TEST_F(ShownFormTest, TabFollowsTheFormsOrderSkippingWhatCannotTakeTheFocus) {
    auto walk = [this] {
        std::vector<int> ids;
        form.Memo.SetFocus();
        for (int i = 0; i < 6; ++i) {
            ids.push_back(::GetDlgCtrlID(::GetFocus()));
            PressKey(::GetFocus(), VK_TAB);
        }
        return ids;
    };
    // Of the two radio buttons only the checked one is a tab stop.
    EXPECT_EQ(walk(), (std::vector<int>{11, 30, 31, 32, 21, 11}));
    form.Cancel.SetEnabled(false);
    form.Plain.Hide();
    EXPECT_EQ(walk(), (std::vector<int>{11, 30, 21, 11, 30, 21}));
}

struct FocusLossCase {
    const char* name;
    bool hide;         // hide rather than disable
    bool focusedOne;   // the control changed is the focused one
    bool formTakesIt;  // the focus ends on the form itself
};

TEST_F(ShownFormTest, DisablingOrHidingAControlTakesTheFocusAwayOnlyFromTheFocusedOne) {
    const FocusLossCase cases[] = {
        {"disabling another control", false, false, false},
        {"hiding another control", true, false, false},
        {"disabling the focused control", false, true, true},
        {"hiding the focused control", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.Plain.SetEnabled(true);
        form.Plain.Show();
        form.Cancel.SetEnabled(true);
        form.Cancel.Show();
        form.Cancel.SetFocus();
        Pump();
        ui::Button& changed = c.focusedOne ? form.Cancel : form.Plain;
        if (c.hide) changed.Hide();
        else changed.SetEnabled(false);
        Pump();
        EXPECT_EQ(::GetFocus(), c.formTakesIt ? form.Handle() : form.Cancel.Handle());
    }
}

constexpr const char* kOriginalProc = "FormKeysTest.OriginalProc";

// Windows' button control reports the focus arriving at an unchecked radio button to its
// parent as a click (Wine's does from Wine 10 on, Wine 8's does not); this one does so
// under any Wine.
LRESULT CALLBACK ClickOnFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(::GetPropA(window, kOriginalProc));
    if (message == WM_SETFOCUS && ::SendMessageA(window, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        ::SendMessageA(::GetParent(window), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED),
                       reinterpret_cast<LPARAM>(window));
    }
    if (message == WM_NCDESTROY) ::RemovePropA(window, kOriginalProc);
    return ::CallWindowProcA(original, window, message, wParam, lParam);
}

void ClickWhenFocusedUnchecked(HWND window) {
    ::SetPropA(window, kOriginalProc, reinterpret_cast<HANDLE>(::GetWindowLongPtrA(window, GWLP_WNDPROC)));
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClickOnFocus));
}

// One key is one click, whether or not the button control adds a click of its own when the
// focus arrives.
TEST_F(ShownFormTest, ArrowsAndMnemonicsCheckRadioButtonsWithOneClickEach) {
    for (const bool clickOnFocus : {false, true}) {
        SCOPED_TRACE(clickOnFocus ? "buttons that click when focused unchecked, as Windows' do" : "this Wine's buttons");
        if (clickOnFocus) {
            ClickWhenFocusedUnchecked(form.RadioA.Handle());
            ClickWhenFocusedUnchecked(form.RadioB.Handle());
        }
        form.RadioB.SetChecked(true);
        form.RadioB.SetFocus();
        form.radioClicks = form.defaultClicks = 0;

        PressKey(form.RadioB.Handle(), VK_LEFT);
        EXPECT_TRUE(form.RadioA.Checked());
        EXPECT_FALSE(form.RadioB.Checked());
        EXPECT_EQ(::GetFocus(), form.RadioA.Handle());
        EXPECT_EQ(form.radioClicks, 1);

        ::PostMessageA(form.RadioA.Handle(), WM_SYSCHAR, 'd', 0x20000001);
        Pump();
        EXPECT_TRUE(form.RadioB.Checked());
        EXPECT_FALSE(form.RadioA.Checked());
        EXPECT_EQ(::GetFocus(), form.RadioB.Handle());
        EXPECT_EQ(form.radioClicks, 2);

        ::PostMessageA(form.RadioA.Handle(), WM_SYSCHAR, 'n', 0x20000001);
        Pump();
        EXPECT_EQ(form.defaultClicks, 1);
    }
}

}  // namespace
