// A list of text items with an optional owner-drawn look. Items carry a number of the
// caller's (the folder list uses it for the indent).
#pragma once

#include "Control/ItemList.h"

#include <functional>
#include <string>

namespace ui {

class ListBox : public ItemList {
public:
    ListBox()
        : ItemList({LB_RESETCONTENT, LB_ADDSTRING, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL}) {}
    // `ownerDraw`: DrawItem paints the items; the window still holds their texts.
    void Create(Container& parent, int id, const Bounds& bounds, bool ownerDraw, bool sorted);

    // The item with the caller's number `data`.
    int Add(const std::string& text, LPARAM data = 0);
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
