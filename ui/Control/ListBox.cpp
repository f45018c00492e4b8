// The list box.
#include "Control/ListBox.h"

namespace ui {

void ListBox::Create(Container& parent, int id, const Bounds& bounds, bool ownerDraw, bool sorted) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
    if (ownerDraw) style |= LBS_OWNERDRAWFIXED;
    if (sorted) style |= LBS_SORT;
    CreateStandard(parent, "LISTBOX", style, WS_EX_CLIENTEDGE, id, bounds, "");
}

int ListBox::Add(const std::string& text, LPARAM data) {
    const int index = ItemList::Add(text);
    if (index >= 0) ::SendMessageA(Handle(), LB_SETITEMDATA, index, data);
    return index;
}

void ListBox::SetItemHeight(int height) noexcept {
    itemHeight_ = height;
    ::SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, Scaled(height));
}

void ListBox::ApplyDpi() {
    Control::ApplyDpi();
    if (itemHeight_ > 0) SetItemHeight(itemHeight_);
}

void ListBox::Notify(WORD code) {
    if (code == LBN_DBLCLK && OnDoubleClick) OnDoubleClick();
}

void ListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    if (OnDrawItem) OnDrawItem(item);
}

}  // namespace ui
