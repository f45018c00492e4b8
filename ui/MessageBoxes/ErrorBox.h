// The standard error box: how an error that no routine handled reaches the user.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace ui {

// The message with "." appended when its last character sorts after "." (a letter, a
// digit, "?", ":"); "List index out of bounds (-1)" stays as it is.
std::string ErrorBoxText(const std::string& message);

// The message an exception carries.
std::string MessageOf(const std::exception_ptr& error);

// Modal box with the stop icon and one "OK" button.
void ShowErrorBox(HWND owner, const std::string& title, const std::string& message) noexcept;

}  // namespace ui
