// A group box: an etched frame with its caption, holding other controls. Drawn here
// rather than by the BUTTON class, so that it can hold controls and pass on their
// notifications.
#pragma once

#include "Control/ContainerControl.h"

namespace ui {

class GroupBox : public ContainerControl {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption);

protected:
    LRESULT HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    HFONT font_ = nullptr;
};

}  // namespace ui
