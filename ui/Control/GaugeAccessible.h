// What assistive tools (screen readers) are given for the gauge's client area: a progress
// bar whose value is the percentage the gauge shows, read-only, at its window's place,
// named by the control that labels it. Every other question goes to the system's default
// object for the window, so nothing the default answers is lost.
#pragma once

#include "Control/AccessibilityLibrary.h"
#include "Handles.h"

namespace ui {

// The object for the gauge window `gauge`, named by the text of `label` (without its blank
// lines); without a label it keeps the default's name. It reads both windows whenever it
// is asked, so a tool may hold it as long as it likes; `library` must live as long (the
// loaded one lives as long as the process). Null when the default object cannot be made.
Base::ComPtr<IAccessible> MakeGaugeAccessible(const AccessibilityLibrary& library, HWND gauge,
                                                 HWND label) noexcept;

}  // namespace ui
