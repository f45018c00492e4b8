// A check box.
#pragma once

#include "Control/Control.h"

#include <functional>

namespace ui {

class CheckBox : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption, bool checked);

    bool Checked() const noexcept;
    void SetChecked(bool checked) noexcept;

    std::function<void()> OnClick;

    void Notify(WORD code) override;
    KeyRole Keys() const noexcept override { return {.takesMnemonic = true}; }
    void Activate() override;
};

}  // namespace ui
