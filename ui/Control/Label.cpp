// The static caption and its mnemonic.
#include "Control/Label.h"

namespace ui {

void Label::Create(Container& parent, int id, const Bounds& bounds, const std::string& caption,
                   Ampersands ampersands) {
    const DWORD prefix = ampersands == Ampersands::Literal ? SS_NOPREFIX : 0;
    CreateStandard(parent, "STATIC", WS_VISIBLE | SS_LEFT | prefix, 0, id, bounds, caption);
}

void Label::Activate() {
    // A disabled or hidden focus control takes nothing, as with the standard dialogs.
    if (focusControl_ && focusControl_->CanAct()) focusControl_->SetFocus();
}

}  // namespace ui
