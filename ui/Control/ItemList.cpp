// The item calls of the list controls.
#include "Control/ItemList.h"

#include "AnsiText.h"

#include <algorithm>

namespace ui {

void ItemList::Clear() noexcept { ::SendMessageA(Handle(), messages_.clear, 0, 0); }

int ItemList::Add(const std::string& text) {
    return static_cast<int>(::SendMessageA(Handle(), messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

std::string ItemList::Item(int index) const {
    // Read in UTF-16 and converted: the 8-bit text message takes no size, and the 8-bit
    // length is documented as safe only for double-byte code pages, not for UTF-8, which
    // may take three bytes for each UTF-16 unit.
    const auto length = ::SendMessageW(Handle(), messages_.textLength, index, 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = ::SendMessageW(Handle(), messages_.text, index, reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) return {};
    text.resize(static_cast<std::size_t>(std::min(copied, length)));
    return Base::Narrow(text);
}

int ItemList::Selected() const noexcept {
    return static_cast<int>(::SendMessageA(Handle(), messages_.selected, 0, 0));
}

void ItemList::Select(int index) noexcept { ::SendMessageA(Handle(), messages_.select, index, 0); }

}  // namespace ui
