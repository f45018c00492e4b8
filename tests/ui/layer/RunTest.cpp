// Application::Run: forms made after the main form shows are made before the message loop
// handles anything, in the order asked for, once the main form is painted; the loop ends
// when the main form closes.
#include "TestForm.h"

#include "Window/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> made;

// Whether the window or any of its children waits to be painted.
bool WaitsForPaint(HWND window) {
    if (::GetUpdateRect(window, nullptr, FALSE)) return true;
    bool waits = false;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM result) -> BOOL {
            if (!::GetUpdateRect(child, nullptr, FALSE)) return TRUE;
            *reinterpret_cast<bool*>(result) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&waits));
    return waits;
}

// Numbered in the order made; notes, when made, whether the main form was on screen and all
// of it painted.
class NumberedForm : public TestForm {
public:
    static inline int count = 0;
    const int number = ++count;

protected:
    void DoCreate() override {
        const ui::Form* main = ui::Application::Instance()->MainForm();
        if (!main || !main->Visible()) {
            made.push_back(std::to_string(number) + " before show");
            return;
        }
        made.push_back(std::to_string(number) + " after show" + (WaitsForPaint(main->Handle()) ? "" : ", painted"));
    }
};

TEST(RunTest, MakesTheWaitingFormsOnceTheMainFormShowsPaintedAndBeforeHandlingInput) {
    made.clear();
    NumberedForm::count = 0;
    ui::Application application;
    NumberedForm* main = nullptr;
    NumberedForm* first = nullptr;
    NumberedForm* second = nullptr;
    application.CreateForm(main);
    application.CreateFormAfterShow(first);
    application.CreateFormAfterShow(second);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"1 before show"});

    // Queued before the loop runs: handled only after the waiting forms exist.
    ::PostMessageA(main->Handle(), WM_CLOSE, 0, 0);
    application.Run();

    EXPECT_EQ(made, (std::vector<std::string>{"1 before show", "2 after show, painted", "3 after show, painted"}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->number, 2);
    EXPECT_EQ(second->number, 3);
    EXPECT_FALSE(first->Visible() || second->Visible()) << "made hidden, like every form";
}

}  // namespace
