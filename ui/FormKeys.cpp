// The keyboard rules of a form: Tab order, Enter and Esc for the default and cancel
// buttons, arrow keys between radio buttons, and Alt mnemonics.
#include "Form.h"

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
        if (focused && focused->WantsEnterAndEscape()) return false;
        return message.wParam == VK_RETURN ? PressEnter() : PressEscape();
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (focused && focused->IsRadioButton()) {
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
                 [](Control* c) { return c->CanAct() && c->IsTabStop(); });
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
    if (focused && focused->IsPushButton() && focused->CanAct()) {
        PerformClick(*focused);
        return true;
    }
    for (Control* c : creationOrder_) {
        if (c->IsDefaultButton() && c->CanAct()) {
            PerformClick(*c);
            break;
        }
    }
    return true;
}

bool Form::PressEscape() {
    for (Control* c : creationOrder_) {
        if (c->IsCancelButton() && c->CanAct()) {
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
        if (c->IsRadioButton() && ::GetParent(c->Handle()) == parent && (c == &focused || c->CanAct())) {
            group.push_back(c);
        }
    }
    const auto index = static_cast<std::size_t>(std::find(group.begin(), group.end(), &focused) - group.begin());
    if (group.size() < 2 || index >= group.size()) return true;
    Control* next = group[forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size()];
    next->SetFocus();
    PerformClick(*next);
    return true;
}

bool Form::PressMnemonic(char key) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (Control* c : creationOrder_) {
        if (c->TakesMnemonic() && c->CanAct() && MnemonicOf(c->Text()) == wanted) {
            c->Activate();
            return true;
        }
    }
    return false;
}

}  // namespace ui
