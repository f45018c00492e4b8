// A drop-down list to pick one of its items from (no typing).
#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace ui {

class ComboBox : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds);

    void Clear() noexcept;
    int Add(const std::string& text);
    int Count() const noexcept;
    std::string Item(int index) const;
    int Selected() const noexcept;
    void Select(int index) noexcept;

    std::function<void()> OnChange;
    void Notify(WORD code) override;
    // While its list is dropped down, Enter and Esc close the list, not the form.
    bool WantsEnterAndEscape() const noexcept override;
};

}  // namespace ui
