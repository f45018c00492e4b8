// Modal display: the answer is the modal result of the button or the close box, the
// other windows are disabled meanwhile and enabled again, and a form keeps its state
// between showings because it is only hidden.
#include "TestForm.h"

#include "PlatformError.h"

#include <gtest/gtest.h>

namespace {

class ModalTest : public ShownFormTest {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        dialog.CreateHandle(form.Handle());
    }

    // Shows the dialog modally with `post` run first; a watchdog ends a showing that
    // nothing ends, so that a broken modal loop fails instead of hanging.
    int ShowModalAfter(const std::function<void()>& post) {
        post();
        watchdogFired = false;
        current = this;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 5000, &Watchdog);
        const int result = dialog.ShowModal();
        ::KillTimer(nullptr, timer);
        current = nullptr;
        EXPECT_FALSE(watchdogFired) << "the modal showing did not end by itself";
        return result;
    }

    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
        current->watchdogFired = true;
        current->dialog.SetModalResult(ui::mrNo);
    }

    TestForm dialog;
    bool watchdogFired = false;
    static inline ModalTest* current = nullptr;
};

TEST_F(ModalTest, AnswersTheModalResultOfTheButtonOrTheCloseBox) {
    bool ownerEnabledMeanwhile = true;
    dialog.Default.OnClick = [&] { ownerEnabledMeanwhile = ::IsWindowEnabled(form.Handle()) != FALSE; };

    EXPECT_EQ(ShowModalAfter([&] { ::PostMessageA(dialog.Default.Handle(), BM_CLICK, 0, 0); }), ui::mrYes);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));

    EXPECT_EQ(ShowModalAfter([&] { ::PostMessageA(dialog.Cancel.Handle(), BM_CLICK, 0, 0); }), ui::mrCancel);
    EXPECT_EQ(ShowModalAfter([&] { ::PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0); }), ui::mrCancel);
    // A button without a modal result does not end the showing.
    EXPECT_EQ(ShowModalAfter([&] {
                  ::PostMessageA(dialog.Plain.Handle(), BM_CLICK, 0, 0);
                  ::PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
              }),
              ui::mrCancel);
    EXPECT_EQ(dialog.plainClicks, 1);
    EXPECT_TRUE(::IsWindowEnabled(form.Handle()));
}

TEST_F(ModalTest, KeepsItsStateBetweenShowings) {
    ShowModalAfter([&] {
        ::PostMessageA(dialog.RadioA.Handle(), BM_CLICK, 0, 0);
        ::PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
    });
    bool checkedOnSecondShowing = false;
    ShowModalAfter([&] {
        dialog.plainAction = [&] { checkedOnSecondShowing = dialog.RadioA.Checked(); };
        ::PostMessageA(dialog.Plain.Handle(), BM_CLICK, 0, 0);
        ::PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(checkedOnSecondShowing);
}

TEST_F(ModalTest, RefusesToShowAVisibleFormModally) {
    EXPECT_THROW(form.ShowModal(), Base::PlatformError);
}

}  // namespace
