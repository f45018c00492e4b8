// The message dialog lays itself out around its text as the text draws at the window's
// own DPI: moved to a monitor of another scale (WM_DPICHANGED, sent here since Wine never
// sends it), it measures the text again there, so the label holds it without cutting a
// line or leaving slack, and the box grows or shrinks around it at the place Windows
// suggests; back at 96 DPI everything is where it was, to the pixel.
#include "MessageBoxes/MessageDialog.h"
#include "RemoteWindow.h"
#include "TestForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using UiDriver::Place;

constexpr int kIcon = 1;
constexpr int kText = 2;
constexpr int kFirstButton = 10;

// The least size the label's text takes in the label's font at the label's width, broken
// into lines as the static control breaks it.
SIZE TextNeeds(HWND label) {
    const std::string text = UiDriver::Text(label);
    const std::wstring wide(text.begin(), text.end());  // the cases are ASCII
    const Place place = UiDriver::PlaceInParent(label);
    HDC dc = ::GetDC(label);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, place.width, 0};
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &bounds,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    return {bounds.right, bounds.bottom};
}

// Where the dialog's controls lie in its client area.
std::vector<Place> PlacesOf(HWND box, int buttonCount) {
    std::vector<Place> places{UiDriver::PlaceInParent(UiDriver::Control(box, kIcon)),
                              UiDriver::PlaceInParent(UiDriver::Control(box, kText))};
    for (int i = 0; i < buttonCount; ++i) {
        places.push_back(UiDriver::PlaceInParent(UiDriver::Control(box, kFirstButton + i)));
    }
    return places;
}

// WM_DPICHANGED with the rectangle Windows would suggest: the window's size scaled by the
// ratio of the DPIs, at (40, 30).
RECT MoveToDpi(HWND box, int from, int to) {
    RECT window{};
    ::GetWindowRect(box, &window);
    RECT suggested{40, 30, 40 + ::MulDiv(window.right - window.left, to, from),
                   30 + ::MulDiv(window.bottom - window.top, to, from)};
    ::SendMessageA(box, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    return suggested;
}

HWND DialogOfThisThread() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            char name[32] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) != "TMessageForm" || !::IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs `probe` on the shown dialog from inside its modal loop, then closes it; a dialog
// that never shows ends the loop instead of hanging the test.
void WhileShown(const std::string& text, ui::DialogButtons buttons, std::function<void(HWND)> probe) {
    static std::function<void(HWND)> pending;
    static int ticks;
    pending = std::move(probe);
    ticks = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = DialogOfThisThread();
        if (!box && ++ticks < 250) return;
        ::KillTimer(nullptr, id);
        if (!box) {
            ADD_FAILURE() << "the dialog did not show";
            ::PostQuitMessage(0);
            return;
        }
        pending(box);
        ::PostMessageA(box, WM_CLOSE, 0, 0);
    });
    ASSERT_NE(timer, 0u);
    ui::MessageDlg(text, ui::DialogType::Error, buttons);
    pending = nullptr;
}

struct DialogCase {
    const char* text;
    ui::DialogButtons buttons;
    int buttonCount;
};

TEST(MessageDialogDpiTest, MeasuresItsTextAtTheWindowsDpi) {
    const std::vector<DialogCase> cases = {
        {"The specified directory does not exist. Create it?", ui::DialogButtons::YesNo, 2},
        {"Unable to create directory c:\\Program Files\\Varnok\\Pavix\\Language modules\\Norsk (bokmal) "
         "because a file of that name is in the way.",
         ui::DialogButtons::Ok, 1},
    };
    for (const DialogCase& c : cases) {
        WhileShown(c.text, c.buttons, [&](HWND box) {
            const std::vector<Place> created = PlacesOf(box, c.buttonCount);
            int dpi = 96;
            for (const int next : {144, 120, 96}) {
                SCOPED_TRACE(std::string(c.text).substr(0, 20) + "... at " + std::to_string(next) + " DPI");
                const RECT suggested = MoveToDpi(box, dpi, next);
                dpi = next;
                HWND label = UiDriver::Control(box, kText);
                const Place place = UiDriver::PlaceInParent(label);
                const SIZE needs = TextNeeds(label);
                // Held whole, with no more room than the layout's rounding up to whole pixels
                // of 96 DPI adds.
                const int slack = ::MulDiv(1, dpi, 96) + 1;
                EXPECT_LE(needs.cx, place.width);
                EXPECT_LE(needs.cy, place.height);
                EXPECT_LE(place.width - needs.cx, slack) << "width " << place.width << ", text " << needs.cx;
                EXPECT_LE(place.height - needs.cy, slack) << "height " << place.height << ", text " << needs.cy;

                RECT window{}, client{};
                ::GetWindowRect(box, &window);
                ::GetClientRect(box, &client);
                EXPECT_EQ(window.left, suggested.left);
                EXPECT_EQ(window.top, suggested.top);
                for (const Place& control : PlacesOf(box, c.buttonCount)) {
                    EXPECT_TRUE(control.left > 0 && control.top > 0 && control.left + control.width < client.right &&
                                control.top + control.height < client.bottom)
                        << UiDriver::ToString(control) << " outside " << client.right << " x " << client.bottom;
                }
            }
            EXPECT_EQ(PlacesOf(box, c.buttonCount), created);
        });
    }
}

}  // namespace
