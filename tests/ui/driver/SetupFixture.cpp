// Shared fixture and checks of the UI tests.
#include "SetupFixture.h"

#include <cstdlib>

namespace UiDriver {

HWND SetupTest::Launch(const std::string& exe) {
    process_.emplace(exe);
    main_ = process_->WaitForWindow(ControlIds::kMainFormClass);
    return main_;
}

void SetupTest::ExpectControls(HWND form, const std::vector<ControlRow>& rows) {
    for (const ControlRow& row : rows) {
        SCOPED_TRACE("control id " + std::to_string(row.id));
        HWND control = Control(form, row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ParentOf(control), row.parentId ? Control(form, row.parentId) : form);
        EXPECT_EQ(PlaceInParent(control), row.place) << ToString(PlaceInParent(control));
        EXPECT_EQ(IsShown(control), row.shown);
        if (row.text) {
            EXPECT_EQ(Text(control), *row.text);
        }
    }
}

bool SetupTest::Centred(HWND form) {
    const Place window = WindowPlaceOnScreen(form);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    auto nearly = [](int a, int b) { return std::abs(a - b) <= 1; };
    auto centredIn = [&](int left, int top, int width, int height) {
        return nearly(window.left, left + (width - window.width) / 2) &&
               nearly(window.top, top + (height - window.height) / 2);
    };
    return centredIn(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)) ||
           centredIn(work.left, work.top, work.right - work.left, work.bottom - work.top);
}

bool SetupTest::HasApplicationWindow(const std::string& title) {
    struct Search {
        DWORD id;
        const std::string* title;
        bool found;
    } search{process_->Id(), &title, false};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            const std::string kind = ClassName(window);
            if (owner != s->id || kind == ControlIds::kMainFormClass || kind == ControlIds::kShortcutFormClass ||
                kind == ControlIds::kLicenceFormClass)
                return TRUE;
            char text[256] = {};
            ::GetWindowTextA(window, text, sizeof text);
            s->found = s->found || *s->title == text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> WelcomeLines(const std::string& version) {
    return {" ", " ", "This will install service software", "of security system control panel", " ",
            "Varnok ZELTRA", " ", "- Pavix -", " ", "version " + version + " Norwegian"};
}

}  // namespace UiDriver
