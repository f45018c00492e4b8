// The main setup window: its controls, its start-up texts and the buttons that end it.
#include "Unit2.h"

#include "ControlIds.h"
#include "FormResources.h"
#include "MyTools.h"
#include "Window/AppTitle.h"
#include "Window/Colors.h"
#include "Window/ModalResult.h"

TForm2* Form2 = nullptr;

namespace {

// The version line of the file list; "_____" until FormCreate reads it.
std::string SetupVersion = "_____";

// The last line of the list, which carries the version; an empty list has none.
const std::string& LastLine(const MyTools::StringList& list) {
    if (list.empty()) throw Base::PlatformError("List index out of bounds (-1)");
    return list.back();
}

}  // namespace

TForm2::TForm2(TForm2Dialogs dialogs)
    : ui::Form({ControlIds::kMainFormClass, ui::FormBorder::Single, 555, 316, ui::kSkyBlue,
                ui::FontSpec{ui::kMsSansSerif, 11}, IDI_WINDOW}),
      dialogs_(std::move(dialogs)) {}

// The controls come with their captions; the welcome text depends on the version and is
// written when the window shows (RG1Click).
void TForm2::CreateControls() {
    using namespace ControlIds;
    HMODULE module = MyTools::OwnModule();

    Panel1.Create(*this, Main::Panel1, {0, 0, 1, 316}, ui::Bevel::Lowered, 2, ui::kSkyBlue);
    Image2.Create(*this, Main::Image2, {1, 0, 214, 316});
    Image2.SetPicture(ui::LoadJpegResource(module, RT_JPEG_NAME, IDR_SIDE_PICTURE));

    Panel2.Create(*this, Main::Panel2, {219, 3, 334, 233}, ui::Bevel::Lowered, 1, ui::kSkyBlue);
    M1.Create(Panel2, Main::M1, {1, 1, 332, 231}, ui::MemoOptions{.centred = true});
    M1.SetFont(ui::FontSpec{ui::kMsSansSerif, 13, true});
    M1.SetFontColor(ui::kBlue);
    G1.Create(Panel2, Main::G1, {1, 210, 332, 22});
    // The memo above the gauge says what it measures ("Copy files to target folder...").
    G1.SetLabel(M1);
    Panel2.AlignChild(G1, ui::Align::Bottom);
    Panel2.AlignChild(M1, ui::Align::Client);

    GroupBox1.Create(*this, Main::GroupBox1, {219, 238, 336, 44}, "Target folder:");
    Edit1.Create(GroupBox1, Main::Edit1, {7, 16, 243, 21}, "c:\\Program Files\\Varnok\\ZELTRA", true);
    Edit1.SetTabStop(false);
    Edit1.SetColor(::GetSysColor(COLOR_BTNFACE));
    Button1.Create(GroupBox1, Main::Button1, {254, 15, 78, 25}, "Browse...");
    Button1.OnClick = [this] { Button1Click(); };

    using enum ui::ButtonRole;
    BtnDalej.Create(*this, {Main::BtnDalej, {378, 288, 75, 24}, "Next", IDB_GLYPH_ARROW, Default}, module);
    BtnKoniec.Create(*this, {Main::BtnKoniec, {477, 288, 75, 24}, "Cancel", IDB_GLYPH_CANCEL, Cancel, ui::mrCancel},
                     module);
    BtnOK.Create(*this, {Main::BtnOK, {477, 288, 75, 24}, "OK", IDB_GLYPH_OK, Default, ui::mrOk}, module);
    BtnDalej.OnClick = [this] { BtnDalejClick(); };
    BtnKoniec.OnClick = [this] { BtnKoniecClick(); };
    BtnOK.OnClick = [this] { BtnOKClick(); };
    BtnOK.Hide();

    SetTabOrder({&BtnDalej, &BtnKoniec, &Button1, &M1, &BtnOK});
}

void TForm2::FormCreate() {
    SetText(MyTools::FileNameNoExt(ui::ExePath()));
    MyTools::StringList list;
    MyTools::LoadResList(Payload::kListEntry, list);
    SetupVersion = LastLine(list);
}

void TForm2::FormShow() { RG1Click(); }

// The run-time texts. The captions are the controls' own from their creation, and the
// shortcut dialog, made once this window shows, comes with its texts.
void TForm2::RG1Click() {
    // Emptied and filled in one step: the memo lays its text out once instead of once a line.
    M1.SetLines({" ", " ", "This will install service software", "of security system control panel", " ",
                 "Varnok ZELTRA", " ", "- Pavix -", " ", "version " + SetupVersion + " Norwegian"});
}

void TForm2::BtnKoniecClick() { Close(); }

void TForm2::BtnOKClick() { Close(); }
