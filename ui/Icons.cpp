// Loading a window's icons and handing them to the window.
#include "Icons.h"

#include "Dpi.h"

namespace ui {

namespace {

HICON LoadSized(HMODULE module, int resourceId, int width, int height) noexcept {
    return static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, width, height, 0));
}

}  // namespace

WindowIcons WindowIcons::Load(HMODULE module, int resourceId, int dpi) {
    WindowIcons icons;
    icons.big_.Reset(LoadSized(module, resourceId, SystemMetricForDpi(SM_CXICON, dpi),
                               SystemMetricForDpi(SM_CYICON, dpi)));
    icons.small_.Reset(LoadSized(module, resourceId, SystemMetricForDpi(SM_CXSMICON, dpi),
                                 SystemMetricForDpi(SM_CYSMICON, dpi)));
    return icons;
}

void WindowIcons::ApplyTo(HWND window) const noexcept {
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_.Get()));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_.Get()));
}

}  // namespace ui
