// A form moved to a monitor of another scale (WM_DPICHANGED): it lays itself out again
// from its 96-DPI tables at the new DPI, asks for every font at the scaled height (the
// bitmap "MS Sans Serif" by its scalable twin), and takes the rectangle Windows suggests.
// Wine has one DPI for all its monitors and never sends the message; it is sent here.
#include "ControlIds.h"
#include "LicencjaDXe.h"
#include "RemoteWindow.h"
#include "setup/ResourceIds.h"
#include "SetupFormsFixture.h"
#include "TestForm.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Window/Application.h"
#include "Window/Dpi.h"
#include "Window/GdiHandles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ControlIds;
using UiDriver::Place;

struct Row {
    int id;
    Place place;     // at 96 DPI
    int fontHeight;  // 0: not checked
    const char* face;
};

struct FormCase {
    const char* name;
    ui::Form** form;
    int clientWidth, clientHeight;
    std::vector<Row> rows;
};

class DpiLayoutTest : public SetupFormsTest {
protected:
    // WM_DPICHANGED as Windows sends it, suggesting the scaled client area at (40, 30)
    // with the window's frame; answers the suggested rectangle.
    static RECT MoveToDpi(ui::Form& form, int dpi, int clientWidth, int clientHeight) {
        HWND window = form.Handle();
        RECT suggested{0, 0, ::MulDiv(clientWidth, dpi, 96), ::MulDiv(clientHeight, dpi, 96)};
        ::AdjustWindowRectEx(&suggested, static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE)));
        ::OffsetRect(&suggested, 40 - suggested.left, 30 - suggested.top);
        ::SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump();
        return suggested;
    }
};

bool Near(int a, int b) { return std::abs(a - b) <= 1; }

TEST_F(DpiLayoutTest, FormsFollowTheNewScaleAndTakeTheSuggestedRectangle) {
    const std::vector<FormCase> forms = {
        {"main window", reinterpret_cast<ui::Form**>(&Form2), 555, 316,
         {{Panel2, {219, 3, 334, 233}, 0, nullptr},
          {M1, {1, 1, 332, 231}, 13, "MS Sans Serif"},
          {GroupBox1, {219, 238, 336, 44}, 11, "MS Sans Serif"},
          {Edit1, {7, 16, 243, 21}, 11, "MS Sans Serif"},
          {Button1, {254, 15, 78, 25}, 11, "MS Sans Serif"},
          {BtnDalej, {378, 288, 75, 24}, 11, "MS Sans Serif"},
          {BtnKoniec, {477, 288, 75, 24}, 11, "MS Sans Serif"}}},
        {"agreement dialog", reinterpret_cast<ui::Form**>(&FormLicencjaE), 476, 468,
         {{Memo1, {0, 0, 476, 426}, 12, "Courier New"},
          {LicencePanel1, {0, 426, 476, 42}, 0, nullptr},
          {RadioButton2, {143, 12, 113, 17}, 11, "MS Sans Serif"},
          {LicenceBitBtn2, {388, 9, 75, 25}, 11, "MS Sans Serif"}}},
        {"shortcut dialog", reinterpret_cast<ui::Form**>(&Form3), 221, 88,
         {{CheckBox2, {112, 20, 97, 17}, 11, "MS Sans Serif"},
          {ShortcutBitBtn2, {120, 58, 75, 25}, 11, "MS Sans Serif"}}},
    };
    // Up, down, and back to 96 DPI, where everything is as before to the pixel. (200 %
    // would not fit this session's 1024 x 768 desktop, which Wine clamps windows to; the
    // setup's own run at 192 DPI has a desktop of that scale.)
    for (const int dpi : {144, 120, 96}) {
        for (const FormCase& c : forms) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
            ui::Form& form = **c.form;
            const RECT suggested = MoveToDpi(form, dpi, c.clientWidth, c.clientHeight);
            RECT window{}, client{};
            ::GetWindowRect(form.Handle(), &window);
            ::GetClientRect(form.Handle(), &client);
            EXPECT_TRUE(::EqualRect(&window, &suggested)) << "not the suggested rectangle";
            EXPECT_EQ(form.Dpi(), dpi);
            EXPECT_TRUE(Near(client.right, ::MulDiv(c.clientWidth, dpi, 96)) &&
                        Near(client.bottom, ::MulDiv(c.clientHeight, dpi, 96)))
                << client.right << " x " << client.bottom;
            for (const Row& row : c.rows) {
                SCOPED_TRACE("control id " + std::to_string(row.id));
                HWND control = UiDriver::Control(form.Handle(), row.id);
                ASSERT_NE(control, nullptr);
                const Place place = UiDriver::PlaceInParent(control);
                const Place expected{::MulDiv(row.place.left, dpi, 96), ::MulDiv(row.place.top, dpi, 96),
                                     ::MulDiv(row.place.width, dpi, 96), ::MulDiv(row.place.height, dpi, 96)};
                if (dpi == 96) {
                    EXPECT_EQ(place, expected) << UiDriver::ToString(place);
                } else {
                    EXPECT_TRUE(Near(place.left, expected.left) && Near(place.top, expected.top) &&
                                Near(place.width, expected.width) && Near(place.height, expected.height))
                        << UiDriver::ToString(place) << ", expected " << UiDriver::ToString(expected);
                }
                if (row.fontHeight == 0) continue;
                LOGFONTA font{};
                ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)),
                                       sizeof font, &font),
                          0);
                EXPECT_EQ(font.lfHeight, -::MulDiv(row.fontHeight, dpi, 96));
                const std::string face = dpi != 96 && std::string(row.face) == "MS Sans Serif"
                                             ? "Microsoft Sans Serif"
                                             : row.face;
                EXPECT_EQ(std::string(font.lfFaceName), face);
            }
        }
    }
}

// The main window shows its class's icons at the system's scale; moved to another scale
// it takes icons of that scale as its own.
TEST_F(DpiLayoutTest, TheMainWindowsIconsFollowTheNewScale) {
    auto width = [](HICON icon) {
        ICONINFO info{};
        if (!icon || !::GetIconInfo(icon, &info)) return 0;
        ui::UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
        BITMAP shape{};
        ::GetObjectA(color ? color.Get() : mask.Get(), sizeof(shape), &shape);
        return static_cast<int>(shape.bmWidth);
    };
    HWND window = Form2->Handle();
    EXPECT_EQ(::SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0) << "an icon of its own before any move";
    EXPECT_EQ(width(reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICON))), ::GetSystemMetrics(SM_CXICON));
    MoveToDpi(*Form2, 144, 555, 316);
    for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        EXPECT_EQ(width(reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, which, 0))),
                  ui::SystemMetricForDpi(metric, 144));
    }
    MoveToDpi(*Form2, 96, 555, 316);
}

}  // namespace
