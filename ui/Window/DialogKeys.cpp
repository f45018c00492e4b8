// The keyboard rule of a form, in one place: where Tab stops, what Enter and Esc press,
// the arrow keys between radio buttons, Alt mnemonics, which control gets the focus when
// the form is shown, activated or loses its focused control, and which button shows as
// the default. Each control says what it is to this rule through one KeyRole.
//
// Why not the system's dialog manager (IsDialogMessage): it finds the default button by
// the BS_DEFPUSHBUTTON style, which an owner-drawn button cannot carry (the button types
// exclude each other), and our bitmap buttons are owner-drawn; its Tab follows the z-order
// of the child windows through panels and group boxes, while a form's tab order is its own
// list; and the forms want Enter and Esc to act only on a default or cancel button that is
// visible and enabled, and not while a memo has the focus. So the layer applies its rule
// itself, before a message reaches its window.
#include "Window/Form.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

bool KeyDown(int key) noexcept { return ::GetKeyState(key) < 0; }

// The letter after a single "&" in a caption, or 0.
char MnemonicOf(const std::string& caption) noexcept {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

}  // namespace

bool Form::PreTranslateMessage(const MSG& message) {
    if (!Handle() || !::IsWindowEnabled(Handle())) return false;
    const bool control = KeyDown(VK_CONTROL);
    const bool alt = KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);

    if (message.message == WM_SYSCHAR) return !control && PressMnemonic(static_cast<char>(message.wParam));
    if (message.message != WM_KEYDOWN) return false;

    Control* focused = ControlOf(::GetFocus());
    switch (message.wParam) {
    case VK_TAB:
        if (control || alt) return false;
        MoveFocus(!shift);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (control || alt || shift) return false;
        // A memo takes both keys itself.
        if (focused && focused->Keys().takesEnterAndEscape) return false;
        return message.wParam == VK_RETURN ? PressEnter() : PressEscape();
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (focused && focused->Keys().kind == KeyRole::Kind::RadioButton) {
            return MoveBetweenRadioButtons(*focused, message.wParam == VK_RIGHT || message.wParam == VK_DOWN);
        }
        return false;
    default:
        return false;
    }
}

void Form::MoveFocus(bool forward) noexcept {
    std::vector<Control*> stops;
    std::copy_if(tabOrder_.begin(), tabOrder_.end(), std::back_inserter(stops),
                 [](Control* c) { return c->CanAct() && c->Keys().tabStop; });
    if (stops.empty()) return;
    HWND focus = ::GetFocus();
    auto current = std::find_if(stops.begin(), stops.end(), [focus](Control* c) {
        return focus && (c->Handle() == focus || ::IsChild(c->Handle(), focus));
    });
    std::size_t next = 0;
    if (current == stops.end()) {
        next = forward ? 0 : stops.size() - 1;
    } else {
        const auto index = static_cast<std::size_t>(current - stops.begin());
        next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    }
    stops[next]->SetFocus();
}

bool Form::PressEnter() {
    // A focused push button is the one Enter presses; otherwise the default button.
    Control* focused = ControlOf(::GetFocus());
    if (focused && focused->Keys().kind == KeyRole::Kind::PushButton && focused->CanAct()) {
        PerformClick(*focused);
        return true;
    }
    for (Control* c : creationOrder_) {
        if (c->Keys().isDefault && c->CanAct()) {
            PerformClick(*c);
            break;
        }
    }
    return true;
}

bool Form::PressEscape() {
    for (Control* c : creationOrder_) {
        if (c->Keys().isCancel && c->CanAct()) {
            PerformClick(*c);
            break;
        }
    }
    return true;
}

bool Form::MoveBetweenRadioButtons(Control& focused, bool forward) {
    HWND parent = ::GetParent(focused.Handle());
    std::vector<Control*> group;
    for (Control* c : creationOrder_) {
        if (c->Keys().kind == KeyRole::Kind::RadioButton && ::GetParent(c->Handle()) == parent && (c == &focused || c->CanAct())) {
            group.push_back(c);
        }
    }
    const auto index = static_cast<std::size_t>(std::find(group.begin(), group.end(), &focused) - group.begin());
    if (group.size() < 2 || index >= group.size()) return true;
    // The next one is picked as its mnemonic picks it: checked, focused, clicked once.
    group[forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size()]->Activate();
    return true;
}

bool Form::PressMnemonic(char key) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (Control* c : creationOrder_) {
        if (c->Keys().takesMnemonic && c->CanAct() && MnemonicOf(c->Text()) == wanted) {
            c->Activate();
            return true;
        }
    }
    return false;
}

void Form::RestoreFocus() noexcept {
    Control* last = ControlOf(lastFocus_);
    if (last && last->CanAct()) {
        last->SetFocus();
    } else {
        FocusFirst();
    }
}

void Form::FocusLost() noexcept {
    lastFocus_ = nullptr;
    if (::GetActiveWindow() == Handle()) ::SetFocus(Handle());
}

void Form::RepaintDefaultButtons() noexcept {
    for (Control* control : creationOrder_) {
        if (control->Keys().isDefault) ::InvalidateRect(control->Handle(), nullptr, FALSE);
    }
}

void Form::FocusFirst() noexcept {
    for (Control* control : tabOrder_) {
        if (control->CanAct() && control->Keys().tabStop) {
            control->SetFocus();
            return;
        }
    }
    ::SetFocus(Handle());
}

bool Form::ShowsAsDefault(const Control& button) const noexcept {
    if (!button.Keys().isDefault) return false;
    Control* focused = ControlOf(::GetFocus());
    return !(focused && focused->Keys().kind == KeyRole::Kind::PushButton);
}

}  // namespace ui
