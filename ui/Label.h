// A static caption; an "&" marks the mnemonic that moves the focus to the next control.
#pragma once

#include "Control.h"

namespace ui {

class Label : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& caption);
    bool IsTabStop() const noexcept override { return false; }
};

}  // namespace ui
