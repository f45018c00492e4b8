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

    HICON Big() const noexcept { return big_.Get(); }
    HICON Small() const noexcept { return small_.Get(); }

private:
    UniqueIcon big_;
    UniqueIcon small_;
};

// Icon `resourceId` of the program at the system's DPI, for a window class: loaded on
// first use and kept until the program ends, as long as a class may show it. A window
// that carries its class's icons shows them from its creation on, where handing icons to
// a made window costs Wine's display driver milliseconds for each.
const WindowIcons& ClassIcons(int resourceId);

}  // namespace ui
