// The fixture of every UI test: one setup program started for the test and ended after
// it, with its main window found, plus the checks several tests share.
#pragma once

#include "ControlIds.h"
#include "Options.h"
#include "RemoteWindow.h"
#include "SetupProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace UiDriver {

// What a control should look like: the table row of its window.
struct ControlRow {
    int id;
    int parentId;  // 0: the form itself
    std::optional<std::string> text;
    Place place;
    bool shown;
};

class SetupTest : public ::testing::Test {
protected:
    void TearDown() override { process_.reset(); }

    // Starts `exe` and waits for its visible main window (null when none shows).
    HWND Launch(const std::string& exe);
    HWND MainControl(int id) const { return Control(main_, id); }
    SetupProcess& Process() { return *process_; }

    // Checks each row: the control exists, sits in its parent at its place, has its text.
    static void ExpectControls(HWND form, const std::vector<ControlRow>& rows);
    // Whether the form's client area lies in the middle of the screen (or of the work
    // area, which a taskbar may shorten).
    static bool Centred(HWND form);
    // Whether a top-level window of the program besides its forms carries `title`: the
    // application's own window, whose title the taskbar button shows.
    bool HasApplicationWindow(const std::string& title);

    std::optional<SetupProcess> process_;
    HWND main_ = nullptr;
};

// The status memo's lines after start-up, for the version the setup shows.
std::vector<std::string> WelcomeLines(const std::string& version);

}  // namespace UiDriver
