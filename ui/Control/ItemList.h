// What the list box and the drop-down list have in common: text items, one of them
// selected, reached through each control's own window messages.
#pragma once

#include "Control/Control.h"

#include <string>

namespace ui {

class ItemList : public Control {
public:
    void Clear() noexcept;
    // Answers the new item's index (its sorted place in a sorted list), or a negative
    // number when the control could not take it.
    int Add(const std::string& text);
    // An empty text for an index the list does not have.
    std::string Item(int index) const;
    // -1 when no item is selected.
    int Selected() const noexcept;
    void Select(int index) noexcept;

protected:
    // The control's messages for each of the calls above.
    struct Messages {
        UINT clear;
        UINT add;
        UINT textLength;
        UINT text;
        UINT selected;
        UINT select;
    };
    explicit ItemList(const Messages& messages) noexcept : messages_(messages) {}

private:
    Messages messages_;
};

}  // namespace ui
