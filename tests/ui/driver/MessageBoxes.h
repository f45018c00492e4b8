// Message boxes of the program under test, read and answered as a user sees them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace UiDriver {

struct MessageBoxView {
    std::string text;                  // the static texts, joined by newlines
    std::vector<std::string> buttons;  // captions of the visible buttons, in z-order
    HWND icon = nullptr;               // the visible icon control, if any
};

MessageBoxView ReadMessageBox(HWND box);
// Presses the visible button captioned `caption`; raises DriverError when there is none.
void Answer(HWND box, const std::string& caption);

}  // namespace UiDriver
