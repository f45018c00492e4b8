// The colours that the windows name.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr COLORREF kSkyBlue = RGB(166, 202, 240);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace ui
