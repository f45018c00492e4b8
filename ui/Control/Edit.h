// A one-line text box; the forms use it read-only.
#pragma once

#include "Control/Control.h"

namespace ui {

class Edit : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const std::string& text, bool readOnly);
    void SetTabStop(bool tabStop) noexcept { tabStop_ = tabStop; }
    KeyRole Keys() const noexcept override { return {.tabStop = tabStop_}; }
    // A changed text (set or typed) may need another face to show it.
    void Notify(WORD code) override;

private:
    bool tabStop_ = true;
};

}  // namespace ui
