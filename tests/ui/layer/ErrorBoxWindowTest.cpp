// The standard error box as the user meets it: an error escaping a click handler or a
// form's creation event is shown with the application title and the period rule, owned
// by the active form, and the program goes on with the next event. The window layer
// reaches it through the reporter that the application installs.
#include "TestForm.h"

#include "MessageBoxes/ErrorBox.h"
#include "PlatformError.h"
#include "support/Thread.h"
#include "Window/Application.h"
#include "Window/AppTitle.h"
#include "Window/MessageTarget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Waits (bounded) on its own thread for a message box of this process, notes what it
// shows and presses its OK button.
class ErrorBoxWatcher {
public:
    ErrorBoxWatcher() : thread_([this] { Watch(); }) {}

    // Waits for the watcher to finish; the fields below are then settled.
    void Join() { thread_.Join(); }

    bool seen = false;
    std::string title;
    std::string text;
    HWND owner = nullptr;
    UINT style = 0;

private:
    struct Search {
        DWORD process;
        HWND found;
    };

    static BOOL CALLBACK Find(HWND window, LPARAM data) {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        char className[32] = {};
        ::GetClassNameA(window, className, sizeof(className));
        if (process == search->process && std::string(className) == "#32770" && ::IsWindowVisible(window)) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    void Watch() {
        Search search{::GetCurrentProcessId(), nullptr};
        for (int i = 0; i < 500 && !search.found; ++i) {
            ::EnumWindows(&Find, reinterpret_cast<LPARAM>(&search));
            if (!search.found) ::Sleep(20);
        }
        if (!search.found) return;
        seen = true;
        char buffer[512] = {};
        ::GetWindowTextA(search.found, buffer, sizeof(buffer));
        title = buffer;
        ::GetDlgItemTextA(search.found, 0xFFFF, buffer, sizeof(buffer));
        text = buffer;
        owner = ::GetWindow(search.found, GW_OWNER);
        // The stop icon is a static icon control; the only button is OK.
        style = ::GetDlgItem(search.found, IDCANCEL) || ::GetDlgItem(search.found, IDNO) ? 0 : MB_OK;
        ::PostMessageA(search.found, WM_COMMAND, IDOK, 0);
    }

    TestSupport::Thread thread_;
};

class FailingCreateForm : public TestForm {
protected:
    void DoCreate() override { throw Base::PlatformError("List index out of bounds (-1)"); }
};

TEST(StandardErrorBoxTest, ShowsAnErrorOfAClickHandlerAndCarriesOn) {
    ui::Application application;
    TestForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    form->Show();
    Pump();
    form->plainAction = [] { throw Base::PlatformError("Resource file_lst not found"); };

    {
        ErrorBoxWatcher watcher;
        form->PerformClick(form->Plain);
        watcher.Join();
        ASSERT_TRUE(watcher.seen);
        EXPECT_EQ(watcher.title, ui::ApplicationTitle(ui::ExePath()));
        EXPECT_EQ(watcher.text, "Resource file_lst not found.");
        EXPECT_EQ(watcher.owner, form->Handle());
        EXPECT_EQ(watcher.style, static_cast<UINT>(MB_OK));
    }

    form->plainAction = nullptr;
    form->PerformClick(form->Plain);
    EXPECT_EQ(form->plainClicks, 2);
}

std::vector<std::string> escaped;

void NoteEscaped() noexcept { escaped.push_back(ui::MessageOf(std::current_exception())); }

// The message layer knows no error box: an exception escaping a handler goes to whatever
// reporter is installed, and the application installs its own only while it lives.
TEST(EscapedExceptionTest, GoesToTheInstalledReporterAndTheApplicationsOnlyWhileItLives) {
    escaped.clear();
    const ui::EscapedExceptionReporter before = ui::SetEscapedExceptionReporter(&NoteEscaped);
    {
        TestForm form;
        form.CreateHandle(nullptr);
        form.plainAction = [] { throw Base::PlatformError("Disk full"); };
        form.PerformClick(form.Plain);
        form.plainAction = nullptr;
        form.PerformClick(form.Plain);
        EXPECT_EQ(form.plainClicks, 2);
    }
    EXPECT_EQ(escaped, std::vector<std::string>{"Disk full"});
    {
        ui::Application application;
        EXPECT_EQ(ui::SetEscapedExceptionReporter(&ui::ReportCurrentException), &ui::ReportCurrentException);
    }
    EXPECT_EQ(ui::SetEscapedExceptionReporter(before), &NoteEscaped);
}

TEST(StandardErrorBoxTest, ShowsAnErrorOfTheCreationEventAndTheFormIsStillMade) {
    ui::Application application;
    FailingCreateForm* form = nullptr;
    ErrorBoxWatcher watcher;
    application.CreateForm(form);
    watcher.Join();
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.text, "List index out of bounds (-1)");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(::IsWindow(form->Handle()));
    EXPECT_EQ(application.MainForm(), form);
}

}  // namespace
