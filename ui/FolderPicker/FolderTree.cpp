// Listing and drawing the folder tree.
#include "FolderPicker/FolderTree.h"

#include "AnsiText.h"
#include "FolderPicker/FolderEntries.h"
#include "Window/Form.h"
#include "Window/GdiHandles.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ui {

namespace {

constexpr int kIndent = 10;
constexpr int kItemHeight = 16;

// "C:\a\b" -> {"c:\", "a", "b"}; the root as the list shows it.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    if (path.size() < 2) return parts;
    std::string root = path.substr(0, 2) + "\\";
    root[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(root[0])));
    parts.push_back(root);
    std::size_t start = 3;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

void FolderTree::Create(Container& parent, int id, const Bounds& bounds) {
    ListBox::Create(parent, id, bounds, true, false);
    SetItemHeight(kItemHeight);
    OnDrawItem = [this](const DRAWITEMSTRUCT& item) { DrawFolder(item); };
}

void FolderTree::List(const std::string& folder) {
    listed_ = folder;
    const std::vector<std::string> parts = PathParts(listed_);
    Clear();
    for (std::size_t i = 0; i < parts.size(); ++i) Add(parts[i], static_cast<LPARAM>(i));
    currentIndex_ = static_cast<int>(parts.size()) - 1;
    for (const std::string& child : FolderEntries(listed_, EntryKind::Folders)) {
        Add(child, static_cast<LPARAM>(parts.size()));
    }
    Select(currentIndex_);
}

std::string FolderTree::PathOf(int index) const {
    if (index > currentIndex_) return (listed_.size() == 3 ? listed_ : listed_ + "\\") + Item(index);
    std::string path;
    for (int i = 0; i <= index; ++i) {
        if (i > 1) path += '\\';
        path += Item(i);
    }
    return path;
}

void FolderTree::DrawFolder(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    HDC dc = item.hDC;
    SavedDcState keep(dc);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int level = static_cast<int>(item.itemData);
    const bool open = static_cast<int>(item.itemID) <= currentIndex_;
    ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(COLOR_WINDOW));

    // A small folder drawn with the pen: open for the listed folder and its parents.
    auto s = [this](int value) { return Scaled(value); };
    const int x = item.rcItem.left + s(2 + level * kIndent);
    const int y = item.rcItem.top + s(3);
    HBRUSH yellow = OwnerForm().Brushes().Get(RGB(255, 224, 128));
    ::SelectObject(dc, yellow);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::Rectangle(dc, x, y + s(1), x + s(6), y + s(4));
    ::Rectangle(dc, x, y + s(3), x + s(14), y + s(11));
    if (open) {
        ::MoveToEx(dc, x + s(2), y + s(10), nullptr);
        ::LineTo(dc, x + s(4), y + s(6));
        ::LineTo(dc, x + s(15), y + s(6));
    }

    RECT text = item.rcItem;
    text.left = x + s(18);
    // GDI reads 8-bit texts in the system's code page, not in the process's (UTF-8).
    const std::string label = Item(static_cast<int>(item.itemID));
    const std::wstring name = Base::Widen(label);
    SIZE extent{};
    ::SelectObject(dc, OwnerForm().Fonts().ForText(OwnerForm().Font(), label));
    ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    text.right = std::min<LONG>(text.right, text.left + extent.cx + s(4));
    ::FillRect(dc, &text, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    text.left += s(2);
    ::DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &text);
}

}  // namespace ui
