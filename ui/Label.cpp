// The static caption.
#include "Label.h"

namespace ui {

void Label::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption) {
    CreateStandard(parent, "STATIC", WS_VISIBLE | SS_LEFT, 0, id, bounds, caption);
}

}  // namespace ui
