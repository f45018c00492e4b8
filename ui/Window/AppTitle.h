// The application title, shown on the taskbar button and on the standard error box,
// and the path of the running executable it comes from.
#pragma once

#include <string>

namespace ui {

// Full path of the running executable.
std::string ExePath();

// The file name of `exePath` cut at its first dot, first letter kept, the rest in lower
// case: "C:\x\SetupPavix.exe" gives "Setuppavix".
std::string ApplicationTitle(const std::string& exePath);

}  // namespace ui
