// The check box.
#include "Control/CheckBox.h"

namespace ui {

void CheckBox::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption, bool checked) {
    CreateStandard(parent, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, id, bounds, caption);
    SetChecked(checked);
}

bool CheckBox::Checked() const noexcept {
    return ::SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) noexcept {
    ::SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Notify(WORD code) {
    if (code == BN_CLICKED && OnClick) OnClick();
}

void CheckBox::Activate() {
    SetFocus();
    // The button toggles itself and then reports the click.
    ::SendMessageA(Handle(), BM_CLICK, 0, 0);
}

}  // namespace ui
