// A panel: a coloured area with an optional bevel, holding other controls. Children can
// be aligned to its bottom or to fill it, and are laid out again when one is shown or
// hidden (the status memo gives up the gauge's strip while the gauge shows).
#pragma once

#include "Control/ContainerControl.h"

#include <vector>

namespace ui {

enum class Bevel { None, Lowered, Raised };
enum class Align { Bottom, Client };

class Panel : public ContainerControl {
public:
    void Create(Container& parent, int id, const Bounds& bounds, Bevel bevel, int bevelWidth, COLORREF color);
    void AlignChild(Control& child, Align align);
    void ApplyDpi() override;

protected:
    LRESULT HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void Realign() noexcept;

    Bevel bevel_ = Bevel::None;
    int bevelWidth_ = 1;  // at 96 DPI
    std::vector<std::pair<Control*, Align>> aligned_;
};

}  // namespace ui
