// A window's icon from the program's resources, at the two sizes the system shows it:
// the large one (Alt+Tab) and the small one (title bar, taskbar button).
#pragma once

#include "Window/GdiHandles.h"

#include <windows.h>

namespace ui {

class WindowIcons {
public:
    WindowIcons() = default;
    // Icon `resourceId` of `module` at the sizes of `dpi`; away from 96 DPI a size the
    // resource lacks is scaled smoothly from its own image. A size that cannot be loaded
    // stays empty, and the window then shows the system's default there.
    static WindowIcons Load(HMODULE module, int resourceId, int dpi);

    // Shows them as `window`'s icons; the window must not outlive this object.
    void ApplyTo(HWND window) const noexcept;

private:
    UniqueIcon big_;
    UniqueIcon small_;
};

}  // namespace ui
