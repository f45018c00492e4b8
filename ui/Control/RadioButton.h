// A radio button. Radio buttons on the same parent form one group: checking one clears
// the others. Only the checked one is a tab stop; the arrow keys move within the group.
#pragma once

#include "Control/Control.h"

#include <functional>

namespace ui {

class RadioButton : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption, bool checked);

    bool Checked() const noexcept;
    // Clears the other radio buttons of the group when checking.
    void SetChecked(bool checked);

    // Runs when the user checks the button (also when it was checked already).
    std::function<void()> OnClick;

    void Notify(WORD code) override;
    // Tab stops at the chosen one of a group; the arrow keys move between them.
    KeyRole Keys() const noexcept override {
        return {.kind = KeyRole::Kind::RadioButton, .tabStop = Checked(), .takesMnemonic = true};
    }
    // Checks it, gives it the focus and clicks it: one click, from a key or a mnemonic.
    void Activate() override;
};

}  // namespace ui
