// What panels and group boxes have in common.
#include "Control/ContainerControl.h"

#include "Window/Form.h"

namespace ui {

void ContainerControl::CreateContainer(Container& parent, const char* className, int id, const Bounds& bounds,
                                       const std::string& caption) {
    CreateCustom(parent, className, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, id, bounds, caption);
}

LRESULT ContainerControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsForwardedToForm(message)) return ::SendMessageA(OwnerForm().Handle(), message, wParam, lParam);
    if (IsPaintMessage(message)) return HandlePaintMessage(message, wParam);
    return HandleContainerMessage(message, wParam, lParam);
}

LRESULT ContainerControl::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

RECT ContainerControl::PaintBackground(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    ::FillRect(dc, &r, OwnerForm().Brushes().Get(color_));
    return r;
}

}  // namespace ui
