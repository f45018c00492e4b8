// A drop-down list to pick one of its items from (no typing).
#pragma once

#include "Control/ItemList.h"

#include <functional>

namespace ui {

class ComboBox : public ItemList {
public:
    ComboBox()
        : ItemList({CB_RESETCONTENT, CB_ADDSTRING, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL}) {}
    void Create(Container& parent, int id, const Bounds& bounds);

    int Count() const noexcept;

    std::function<void()> OnChange;
    void Notify(WORD code) override;
    // While its list is dropped down, Enter and Esc close the list, not the form.
    KeyRole Keys() const noexcept override;
};

}  // namespace ui
