// The one-line text box.
#include "Control/Edit.h"

namespace ui {

void Edit::Create(Container& parent, int id, const Bounds& bounds, const std::string& text, bool readOnly) {
    CreateStandard(parent, "EDIT", WS_VISIBLE | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE, id,
                   bounds, text);
}

void Edit::Notify(WORD code) {
    if (code == EN_CHANGE) FitFontToText();
}

}  // namespace ui
