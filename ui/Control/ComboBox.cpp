// The drop-down list.
#include "Control/ComboBox.h"

namespace ui {

void ComboBox::Create(Container& parent, int id, const Bounds& bounds) {
    // The height given is the closed box; the list drops below it.
    Bounds dropped = bounds;
    dropped.height = bounds.height * 8;
    CreateStandard(parent, "COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id, dropped, "");
}

int ComboBox::Count() const noexcept { return static_cast<int>(::SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }

void ComboBox::Notify(WORD code) {
    if (code == CBN_SELCHANGE && OnChange) OnChange();
}

KeyRole ComboBox::Keys() const noexcept {
    return {.takesEnterAndEscape = Handle() && ::SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0};
}

}  // namespace ui
