// The list box.
#include "ListBox.h"

namespace ui {

void ListBox::Create(Container& parent, int id, const Bounds& bounds, bool ownerDraw, bool sorted) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
    if (ownerDraw) style |= LBS_OWNERDRAWFIXED;
    if (sorted) style |= LBS_SORT;
    CreateStandard(parent, "LISTBOX", style, WS_EX_CLIENTEDGE, id, bounds, "");
}

void ListBox::Clear() noexcept { ::SendMessageA(Handle(), LB_RESETCONTENT, 0, 0); }

int ListBox::Add(const std::string& text, LPARAM data) {
    const auto index = static_cast<int>(::SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (index >= 0) ::SendMessageA(Handle(), LB_SETITEMDATA, index, data);
    return index;
}

std::string ListBox::Item(int index) const {
    const auto length = ::SendMessageA(Handle(), LB_GETTEXTLEN, index, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ListBox::Selected() const noexcept { return static_cast<int>(::SendMessageA(Handle(), LB_GETCURSEL, 0, 0)); }

void ListBox::Select(int index) noexcept { ::SendMessageA(Handle(), LB_SETCURSEL, index, 0); }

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
