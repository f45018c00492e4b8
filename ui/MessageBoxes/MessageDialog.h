// The program's own message dialogs ("Error", "Confirm"): an icon, the text and a row of
// buttons, centred on the screen, with a default button for Enter and a cancel button
// for Esc (unlike the system's Yes/No box, whose "No" does not answer Esc).
#pragma once

#include <string>

namespace ui {

enum class DialogType {
    Error,         // titled "Error", stop icon
    Confirmation,  // titled "Confirm", question icon
};

enum class DialogButtons {
    Ok,     // "OK": Enter and Esc both press it
    YesNo,  // "&Yes" (Enter), "&No" (Esc)
};

// Shows the dialog modally; answers the modal result (mrOk, mrYes, mrNo, or mrCancel
// for the close box).
int MessageDlg(const std::string& text, DialogType type, DialogButtons buttons);

}  // namespace ui
