// The look of the setup's windows as they ask for it, where a screenshot under Wine
// proves little: the requested fonts (Wine may draw substitutes), the colours the
// controls paint with, and the taskbar button, which Wine's virtual desktop does not show.
#include "ControlIds.h"
#include "LicencjaDXe.h"
#include "RemoteWindow.h"
#include "setup/ResourceIds.h"
#include "SetupFormsFixture.h"
#include "TestForm.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Window/Application.h"
#include "Window/AppTitle.h"
#include "Window/Colors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ControlIds;

// A control of a form by its id, found below the form as assistive tools (and the UI
// test driver) find it: the forms keep their controls to themselves.
HWND ControlOf(const ui::Form* form, int id) { return UiDriver::Control(form->Handle(), id); }

using FormsLookTest = SetupFormsTest;

struct FontCase {
    const char* control;
    HWND (*window)();
    const char* face;
    int height;
    bool bold;
    BYTE charset;
};

TEST_F(FormsLookTest, ControlsUseTheFontsOfTheirTables) {
    const FontCase cases[] = {
        {"M1", [] { return ControlOf(Form2, M1); }, "MS Sans Serif", 13, true, DEFAULT_CHARSET},
        {"BtnDalej", [] { return ControlOf(Form2, BtnDalej); }, "MS Sans Serif", 11, false, DEFAULT_CHARSET},
        {"Edit1", [] { return ControlOf(Form2, Edit1); }, "MS Sans Serif", 11, false, DEFAULT_CHARSET},
        {"GroupBox1", [] { return ControlOf(Form2, GroupBox1); }, "MS Sans Serif", 11, false, DEFAULT_CHARSET},
        {"Memo1", [] { return ControlOf(FormLicencjaE, Memo1); }, "Courier New", 12, false, EASTEUROPE_CHARSET},
        {"RadioButton1", [] { return ControlOf(FormLicencjaE, RadioButton1); }, "MS Sans Serif", 11, false,
         DEFAULT_CHARSET},
        {"CheckBox1", [] { return ControlOf(Form3, CheckBox1); }, "MS Sans Serif", 11, false, DEFAULT_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto font = reinterpret_cast<HFONT>(::SendMessageA(c.window(), WM_GETFONT, 0, 0));
        LOGFONTA log{};
        ASSERT_TRUE(font && ::GetObjectA(font, sizeof(log), &log));
        EXPECT_STREQ(log.lfFaceName, c.face);
        EXPECT_EQ(log.lfHeight, -c.height);  // character height in pixels
        EXPECT_EQ(log.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(log.lfCharSet, c.charset);
    }
}

struct ColourCase {
    const char* control;
    HWND (*window)();
    COLORREF text;
    COLORREF background;
};

TEST_F(FormsLookTest, ControlsPaintWithTheColoursOfTheirTables) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const ColourCase cases[] = {
        {"M1", [] { return ControlOf(Form2, M1); }, ui::kBlue, ui::kSkyBlue},
        {"Edit1", [] { return ControlOf(Form2, Edit1); }, ui::kBlack, face},
        {"Memo1", [] { return ControlOf(FormLicencjaE, Memo1); }, ui::kBlack, ui::kSkyBlue},
        {"RadioButton1", [] { return ControlOf(FormLicencjaE, RadioButton1); }, ui::kBlack, ui::kSkyBlue},
        {"CheckBox1", [] { return ControlOf(Form3, CheckBox1); }, ui::kBlack, ui::kSkyBlue},
    };
    ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        HWND window = c.window();
        // What the control asks its parent for when it paints (read-only edits and
        // check boxes ask as statics).
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(::GetParent(window), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc.Get()),
                                                             reinterpret_cast<LPARAM>(window)));
        LOGBRUSH log{};
        ASSERT_TRUE(brush && ::GetObjectA(brush, sizeof(log), &log));
        EXPECT_EQ(log.lbColor, c.background);
        EXPECT_EQ(::GetBkColor(dc.Get()), c.background);
        EXPECT_EQ(::GetTextColor(dc.Get()), c.text);
    }
}

TEST_F(FormsLookTest, MainWindowShowsTheVersionLineOfItsList) {
    const std::string text = ui::WindowView(ControlOf(Form2, M1)).Text();
    const std::string last = "\r\nversion 2.00 Norwegian";
    ASSERT_GE(text.size(), last.size()) << text;
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(Form2->Text(), "ui_layer_window_tests");
}

// The colour bits of an icon, to compare images rather than handles.
std::vector<std::uint32_t> IconPixels(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) return {};
    ui::UniqueBitmap color(info.hbmColor);
    ui::UniqueBitmap mask(info.hbmMask);
    BITMAP size{};
    ::GetObjectA(color.Get(), sizeof(size), &size);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, -size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
    ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    ::GetDIBits(dc.Get(), color.Get(), 0, static_cast<UINT>(size.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
    return pixels;
}

TEST_F(FormsLookTest, TheApplicationWindowHoldsTheTaskbarButtonWithTheMainIcon) {
    HWND app = application.Handle();
    char title[128] = {};
    ::GetWindowTextA(app, title, sizeof(title));
    EXPECT_EQ(title, ui::ApplicationTitle(ui::ExePath()));

    // Forms owned by the application window get no taskbar buttons of their own.
    for (ui::Form* form : {static_cast<ui::Form*>(Form2), static_cast<ui::Form*>(Form3),
                           static_cast<ui::Form*>(FormLicencjaE)}) {
        EXPECT_EQ(::GetWindow(form->Handle(), GW_OWNER), app);
        EXPECT_FALSE(::GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    }

    auto load = [](int id) {
        return ui::UniqueIcon(static_cast<HICON>(
            ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32, 0)));
    };
    const auto mainIcon = IconPixels(load(IDI_MAIN).Get());
    const auto windowIcon = IconPixels(load(IDI_WINDOW).Get());
    ASSERT_FALSE(mainIcon.empty());
    ASSERT_NE(mainIcon, windowIcon);
    // What the system shows: the window's own icon, else its class's.
    auto shown = [](HWND window, WPARAM which, int classIndex) {
        if (auto own = reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, which, 0))) return own;
        return reinterpret_cast<HICON>(::GetClassLongPtrA(window, classIndex));
    };
    EXPECT_EQ(IconPixels(shown(app, ICON_BIG, GCLP_HICON)), mainIcon);
    EXPECT_EQ(IconPixels(shown(Form2->Handle(), ICON_BIG, GCLP_HICON)), windowIcon);
    // The small ones too, at the small icon's size.
    for (HWND window : {app, Form2->Handle()}) {
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(shown(window, ICON_SMALL, GCLP_HICONSM), &info));
        ui::UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
        BITMAP shape{};
        ASSERT_TRUE(::GetObjectA(color ? color.Get() : mask.Get(), sizeof(shape), &shape));
        EXPECT_EQ(shape.bmWidth, ::GetSystemMetrics(SM_CXSMICON));
    }
}

}  // namespace
