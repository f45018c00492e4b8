// Display scale. Layouts are given in pixels at 96 DPI and become device pixels here,
// always through Scale (MulDiv), so that every place, size and font height rounds alike
// and 96 DPI gives exactly the pixels of the layout.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr int kDefaultDpi = 96;

inline int Scale(int value, int dpi) noexcept { return ::MulDiv(value, dpi, kDefaultDpi); }

// The newer DPI calls are looked up at run time, so the program still starts on a
// Windows without them; each falls back to what the system-wide DPI gives.
int SystemDpi() noexcept;
int WindowDpi(HWND window) noexcept;
int SystemMetricForDpi(int index, int dpi) noexcept;
// The window rectangle around a client rectangle, with the frame of `dpi`.
RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi) noexcept;

}  // namespace ui
