// The agreement dialog. It is only hidden between showings, so it opens again as the
// user left it: the choice, the state of "&Next" and the scroll position of the text.
#include "LicencjaDXe.h"

#include "ControlIds.h"
#include "FormResources.h"
#include "LicenceText.h"
#include "MyTools.h"
#include "Window/Colors.h"
#include "Window/ModalResult.h"

TFormLicencjaE* FormLicencjaE = nullptr;

TFormLicencjaE::TFormLicencjaE()
    : ui::Form({ControlIds::kLicenceFormClass, ui::FormBorder::ToolWindow, 476, 468,
                ::GetSysColor(COLOR_BTNFACE), ui::FontSpec{ui::kMsSansSerif, 11}}) {}

void TFormLicencjaE::CreateControls() {
    using namespace ControlIds;
    HMODULE module = MyTools::OwnModule();
    SetText("Licence agreement");

    Memo1.Create(*this, Licence::Memo1, {0, 0, 476, 426}, ui::MemoOptions{.verticalScroll = true, .border = true});
    Memo1.SetFont(ui::FontSpec{"Courier New", 12, false, EASTEUROPE_CHARSET, true});
    Memo1.SetColor(ui::kSkyBlue);
    Memo1.SetLines(LicenceText());

    Panel1.Create(*this, Licence::LicencePanel1, {0, 426, 476, 42}, ui::Bevel::Raised, 1, ui::kSkyBlue);
    GroupBox1.Create(Panel1, Licence::LicenceGroupBox1, {4, 1, 265, 35}, "");
    RadioButton1.Create(GroupBox1, Licence::RadioButton1, {12, 12, 113, 17}, "Accept", false);
    RadioButton2.Create(GroupBox1, Licence::RadioButton2, {143, 12, 113, 17}, "Do not accept", true);
    RadioButton1.OnClick = [this] { RadioButton1Click(); };
    RadioButton2.OnClick = [this] { RadioButton1Click(); };

    using enum ui::ButtonRole;
    BitBtn1.Create(Panel1, {Licence::LicenceBitBtn1, {289, 9, 75, 25}, "&Next", IDB_GLYPH_ARROW, Default, ui::mrYes},
                   module);
    BitBtn2.Create(Panel1,
                   {Licence::LicenceBitBtn2, {388, 9, 75, 25}, "C&ancel", IDB_GLYPH_CANCEL2, Cancel, ui::mrCancel},
                   module);
    BitBtn1.SetEnabled(false);

    SetTabOrder({&Memo1, &BitBtn1, &BitBtn2, &RadioButton1, &RadioButton2});
}

void TFormLicencjaE::RadioButton1Click() { BitBtn1.SetEnabled(RadioButton1.Checked()); }

bool LicenceAccepted() {
    if (!FormLicencjaE) return false;
    return FormLicencjaE->ShowModal() == ui::mrYes;
}
