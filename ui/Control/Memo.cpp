// The memo's lines and its window text.
#include "Control/Memo.h"

namespace ui {

void Memo::Create(Container& parent, int id, const Bounds& bounds, const MemoOptions& options) {
    DWORD style = WS_VISIBLE | ES_MULTILINE | ES_READONLY;
    if (options.centred) style |= ES_CENTER;
    if (options.verticalScroll) style |= WS_VSCROLL | ES_AUTOVSCROLL;
    CreateStandard(parent, "EDIT", style, options.border ? WS_EX_CLIENTEDGE : 0, id, bounds, "");
}

void Memo::Clear() {
    lines_.clear();
    Apply();
}

void Memo::Add(const std::string& line) {
    lines_.push_back(line);
    Apply();
}

void Memo::SetLines(const std::vector<std::string>& lines) {
    lines_ = lines;
    Apply();
}

void Memo::Apply() {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    ::SetWindowTextA(Handle(), text.c_str());
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace ui
