// Control identifiers and window class names of the setup's windows. Shared with the
// UI test driver, which finds controls the way assistive tools do: by class, id and text.
#pragma once

namespace ControlIds {

// Window classes of the forms (one registered class per form).
inline constexpr const char* kMainFormClass = "TForm2";
inline constexpr const char* kShortcutFormClass = "TForm3";
inline constexpr const char* kLicenceFormClass = "TFormLicencjaE";

// Main window (TForm2).
enum Main : int {
    Panel1 = 201,
    Image2 = 202,
    Panel2 = 203,
    M1 = 204,
    G1 = 205,
    GroupBox1 = 206,
    Edit1 = 207,
    Button1 = 208,
    BtnDalej = 209,
    BtnKoniec = 210,
    BtnOK = 211,
};

// Shortcut dialog (TForm3).
enum Shortcut : int {
    ShortcutGroupBox1 = 301,
    CheckBox1 = 302,
    CheckBox2 = 303,
    ShortcutBitBtn1 = 304,
    ShortcutBitBtn2 = 305,
};

// Agreement dialog (TFormLicencjaE).
enum Licence : int {
    Memo1 = 401,
    LicencePanel1 = 402,
    LicenceGroupBox1 = 403,
    RadioButton1 = 404,
    RadioButton2 = 405,
    LicenceBitBtn1 = 406,
    LicenceBitBtn2 = 407,
};

}  // namespace ControlIds
