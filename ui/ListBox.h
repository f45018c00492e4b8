// A list of text items with an optional owner-drawn look. Items carry a number of the
// caller's (the folder list uses it for the indent).
#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace ui {

class ListBox : public Control {
public:
    // `ownerDraw`: DrawItem paints the items; the window still holds their texts.
    void Create(Container& parent, int id, const Bounds& bounds, bool ownerDraw, bool sorted);

    void Clear() noexcept;
    int Add(const std::string& text, LPARAM data = 0);
    std::string Item(int index) const;
    int Selected() const noexcept;
    void Select(int index) noexcept;
    // At 96 DPI, scaled like the control.
    void SetItemHeight(int height) noexcept;
    void ApplyDpi() override;

    std::function<void()> OnDoubleClick;
    std::function<void(const DRAWITEMSTRUCT&)> OnDrawItem;

    void Notify(WORD code) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    int itemHeight_ = 0;
};

}  // namespace ui
