// The shortcut dialog. It is made once the main window shows, with its texts; the main
// window shows it with its target folder's text, read when "Yes" is pressed.
#include "Unit3.h"

#include "ControlIds.h"
#include "FormResources.h"
#include "MyTools.h"
#include "Window/Colors.h"
#include "Window/ModalResult.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : ui::Form({ControlIds::kShortcutFormClass, ui::FormBorder::ToolWindow, 221, 88, ui::kSkyBlue,
                ui::FontSpec{ui::kMsSansSerif, 11}}) {}

void TForm3::CreateControls() {
    using namespace ControlIds;
    HMODULE module = MyTools::OwnModule();
    SetText("Shorcut");  // the product's own caption: kept exactly as it stands

    GroupBox1.Create(*this, Shortcut::ShortcutGroupBox1, {0, 2, 220, 46}, "Create shortcut to program:");
    CheckBox1.Create(GroupBox1, Shortcut::CheckBox1, {17, 19, 97, 17}, "on desktop", true);
    CheckBox2.Create(GroupBox1, Shortcut::CheckBox2, {112, 20, 97, 17}, "in Menu Start", true);

    using enum ui::ButtonRole;
    BitBtn1.Create(*this, {Shortcut::ShortcutBitBtn1, {21, 57, 75, 25}, "Yes", IDB_GLYPH_OK, Default, ui::mrOk},
                   module);
    BitBtn2.Create(*this, {Shortcut::ShortcutBitBtn2, {120, 58, 75, 25}, "No", IDB_GLYPH_NO, Cancel, ui::mrNo},
                   module);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };

    SetTabOrder({&BitBtn1, &CheckBox1, &CheckBox2, &BitBtn2});
}

int TForm3::ShowFor(FolderText folder) {
    folder_ = std::move(folder);
    return ShowModal();
}

void TForm3::BitBtn1Click() {
    // The dialog's modal result is already set, so it closes even when a shortcut fails.
    const std::string folder = folder_ ? folder_() : std::string();
    if (CheckBox1.Checked()) MyTools::CreateShortcut(folder + "\\Pavix.exe", " ", folder, "Varnok", true);
    if (CheckBox2.Checked()) MyTools::CreateShortcut(folder + "\\Pavix.exe", " ", folder, "Varnok", false);
}
