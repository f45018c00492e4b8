// The radio button and its group.
#include "Control/RadioButton.h"

#include "Window/Form.h"

namespace ui {

namespace {

struct GroupWalk {
    HWND except;
};

BOOL CALLBACK ClearSibling(HWND window, LPARAM data) {
    auto* walk = reinterpret_cast<GroupWalk*>(data);
    if (window == walk->except || ::GetParent(window) != ::GetParent(walk->except)) return TRUE;
    const auto type = ::GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) ::SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
    return TRUE;
}

}  // namespace

void RadioButton::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption,
                         bool checked) {
    // Not an auto radio button: the group is kept here, the same for a click and a key.
    CreateStandard(parent, "BUTTON", WS_VISIBLE | BS_RADIOBUTTON, 0, id, bounds, caption);
    SetChecked(checked);
}

bool RadioButton::Checked() const noexcept {
    return ::SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::SetChecked(bool checked) {
    if (checked) {
        GroupWalk walk{Handle()};
        ::EnumChildWindows(::GetParent(Handle()), &ClearSibling, reinterpret_cast<LPARAM>(&walk));
    }
    ::SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::Notify(WORD code) {
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return;
    if (!CanAct()) return;
    SetChecked(true);
    if (OnClick) OnClick();
}

void RadioButton::Activate() {
    // Checked before it takes the focus: Windows' button control (and Wine's from 10 on)
    // reports the focus arriving at an unchecked radio button as a click of its own, and
    // one key is one click.
    SetChecked(true);
    SetFocus();
    form_->PerformClick(*this);
}

}  // namespace ui
