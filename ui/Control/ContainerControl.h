// A control that other controls sit on (a panel, a group box): they take its window as
// their parent, its colour as their background, and its form as theirs. Not a tab stop.
#pragma once

#include "Control/Control.h"

namespace ui {

class ContainerControl : public Control, public Container {
public:
    HWND ContainerHandle() const noexcept override { return Handle(); }
    COLORREF ContainerColor() const noexcept override { return Color(); }
    Form& ContainerForm() noexcept override { return OwnerForm(); }
    KeyRole Keys() const noexcept override { return {.tabStop = false}; }

protected:
    // A visible window of our class `className` that clips its children and lets Tab and
    // the dialog keys pass into them.
    void CreateContainer(Container& parent, const char* className, int id, const Bounds& bounds,
                         const std::string& caption);
    // The children's notifications go to the form, where their views are found; painting
    // goes to Paint; the rest to HandleContainerMessage.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
    virtual LRESULT HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Fills the client area with the container's colour; answers that area.
    RECT PaintBackground(HDC dc);
};

}  // namespace ui
