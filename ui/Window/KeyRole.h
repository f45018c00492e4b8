// What a control is to its form's keyboard rule (DialogKeys.cpp): each control answers
// this one question instead of the form asking it about every role apart.
#pragma once

namespace ui {

struct KeyRole {
    enum class Kind { Other, PushButton, RadioButton };
    Kind kind = Kind::Other;
    // Tab stops here (when it can act).
    bool tabStop = true;
    // Enter and Esc go to the control itself (a memo; a drop-down list while open).
    bool takesEnterAndEscape = false;
    // Enter presses it when no push button has the focus; Esc presses it.
    bool isDefault = false;
    bool isCancel = false;
    // Alt and the letter after "&" in its caption act on it.
    bool takesMnemonic = false;
};

}  // namespace ui
