// The folder picker's tree of folders, as an owner-drawn list: the drive root and each
// folder down to the listed one, drawn open, then the listed folder's subfolders, closed,
// each level indented one step further.
#pragma once

#include "Control/ListBox.h"

#include <string>

namespace ui {

class FolderTree : public ListBox {
public:
    void Create(Container& parent, int id, const Bounds& bounds);

    // Lists `folder`, a full path as the system spells it ("C:\a\b"), and selects it.
    void List(const std::string& folder);
    // The folder listed last.
    const std::string& Listed() const noexcept { return listed_; }
    // The full path of the folder shown at `index`.
    std::string PathOf(int index) const;

private:
    void DrawFolder(const DRAWITEMSTRUCT& item);

    std::string listed_;
    // The listed folder's index: those up to it are open, those after it its subfolders.
    int currentIndex_ = 0;
};

}  // namespace ui
