// A static caption. An "&" marks the mnemonic that moves the focus to the label's focus
// control, where one is set; a caption that shows outside text takes "&" literally.
#pragma once

#include "Control/Control.h"

namespace ui {

enum class Ampersands { Mnemonic, Literal };

class Label : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption,
                Ampersands ampersands = Ampersands::Mnemonic);
    // The control that the label's mnemonic focuses; it must outlive the label.
    void SetFocusControl(Control& control) noexcept { focusControl_ = &control; }

    KeyRole Keys() const noexcept override { return {.tabStop = false, .takesMnemonic = focusControl_ != nullptr}; }
    void Activate() override;

private:
    Control* focusControl_ = nullptr;
};

}  // namespace ui
