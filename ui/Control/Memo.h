// A multi-line, read-only text of lines. Its window text is the lines joined by CR LF.
// Appending repaints at once, because the install appends lines from inside a click
// handler that lets no paint message through until it ends.
#pragma once

#include "Control/Control.h"

#include <string>
#include <vector>

namespace ui {

struct MemoOptions {
    bool centred = false;      // lines centred and word-wrapped
    bool verticalScroll = false;
    bool border = false;
};

class Memo : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds, const MemoOptions& options);

    void Clear();
    void Add(const std::string& line);
    void SetLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const noexcept { return lines_; }

    KeyRole Keys() const noexcept override { return {.takesEnterAndEscape = true}; }

private:
    void Apply();

    std::vector<std::string> lines_;
};

}  // namespace ui
