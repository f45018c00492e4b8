// Reading and driving the windows of another process from outside, the way a user or a
// screen reader does: class names, control ids, window texts, places and input. Every
// message to the other process is sent with a timeout, so a hung window fails a check.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace UiDriver {

// A driving step that could not be carried out (the other side hung or went away).
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A rectangle as the tables give it: left, top, width, height.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};
std::string ToString(const Place& place);

std::string ClassName(HWND window);
// The top-level windows of `className` (hidden ones too) of the process `processId`,
// looked up by class: while none exists that is one question to Wine's window server,
// where walking every window asks it a few for each (and a program being timed waits
// behind those answers).
std::vector<HWND> TopWindows(DWORD processId, const std::string& className);
// Visible and of some size: the setup's application window, which holds the taskbar
// button, shows with no size just before the main window does.
bool ShowsOnScreen(HWND window);
// A top-level window of the thread `threadId` that shows on screen, or null; the server
// lists them for that thread alone.
HWND ShownThreadWindow(DWORD threadId);
// The window text as WM_GETTEXT answers it (controls keep their captions there).
std::string Text(HWND window);
// The control with `id` among the children (at any depth) of `parent`, or null.
HWND Control(HWND parent, int id);
HWND ParentOf(HWND window);
// Where `window` lies in the client area of its parent (or of the screen for a top window).
Place PlaceInParent(HWND window);
Place ClientPlaceOnScreen(HWND window);
Place WindowPlaceOnScreen(HWND window);
// The window's own WS_VISIBLE flag (hidden controls inside a visible form count as hidden).
bool IsShown(HWND window);
bool IsEnabled(HWND window);
LONG_PTR Style(HWND window);
LONG_PTR ExStyle(HWND window);

// Sends a message with a timeout; raises DriverError when the window does not answer.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Posts a message, so that a modal loop it starts does not block the driver.
void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Presses a button the way BM_CLICK does (posted: the click may open a modal dialog).
void Click(HWND button);
// A real left click in the middle of `window` (moves the focus like a user's click).
void MouseClick(HWND window);
// Brings the top-level window forward and types one key (down and up) as real input.
void PressKey(HWND topLevel, WORD virtualKey);
// Asks a top-level window to close as its close box does.
void CloseBox(HWND topLevel);

// The control that has the keyboard focus in the thread that owns `window`.
HWND FocusOf(HWND window);

// Waits until the thread behind `window` pumps messages again (it answers a WM_NULL).
void Settle(HWND window);

// A multi-line text split at CR LF, as a memo's window text holds its lines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace UiDriver
