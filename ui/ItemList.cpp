// The item calls of the list controls.
#include "ItemList.h"

namespace ui {

void ItemList::Clear() noexcept { ::SendMessageA(Handle(), messages_.clear, 0, 0); }

int ItemList::Add(const std::string& text) {
    return static_cast<int>(::SendMessageA(Handle(), messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

std::string ItemList::Item(int index) const {
    const auto length = ::SendMessageA(Handle(), messages_.textLength, index, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(Handle(), messages_.text, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ItemList::Selected() const noexcept {
    return static_cast<int>(::SendMessageA(Handle(), messages_.selected, 0, 0));
}

void ItemList::Select(int index) noexcept { ::SendMessageA(Handle(), messages_.select, index, 0); }

}  // namespace ui
