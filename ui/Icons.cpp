// Loading a window's icons and handing them to the window.
#include "Icons.h"

namespace ui {

namespace {

HICON LoadSized(HMODULE module, int resourceId, int width, int height) noexcept {
    return static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, width, height, 0));
}

}  // namespace

WindowIcons WindowIcons::Load(HMODULE module, int resourceId) {
    WindowIcons icons;
    icons.big_.Reset(LoadSized(module, resourceId, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
    icons.small_.Reset(
        LoadSized(module, resourceId, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    return icons;
}

void WindowIcons::ApplyTo(HWND window) const noexcept {
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_.Get()));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_.Get()));
}

}  // namespace ui
