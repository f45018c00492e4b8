// The drop-down list.
#include "ComboBox.h"

namespace ui {

void ComboBox::Create(Container& parent, int id, const Bounds& bounds) {
    // The height given is the closed box; the list drops below it.
    Bounds dropped = bounds;
    dropped.height = bounds.height * 8;
    CreateStandard(parent, "COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id, dropped, "");
}

void ComboBox::Clear() noexcept { ::SendMessageA(Handle(), CB_RESETCONTENT, 0, 0); }

int ComboBox::Add(const std::string& text) {
    return static_cast<int>(::SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ComboBox::Count() const noexcept { return static_cast<int>(::SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const {
    const auto length = ::SendMessageA(Handle(), CB_GETLBTEXTLEN, index, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ComboBox::Selected() const noexcept { return static_cast<int>(::SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }

void ComboBox::Select(int index) noexcept { ::SendMessageA(Handle(), CB_SETCURSEL, index, 0); }

void ComboBox::Notify(WORD code) {
    if (code == CBN_SELCHANGE && OnChange) OnChange();
}

bool ComboBox::WantsEnterAndEscape() const noexcept {
    return Handle() && ::SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

}  // namespace ui
