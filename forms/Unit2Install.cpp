// The install action of the main window ("Next"): the agreement, the error box for a
// folder that cannot be made, the memo lines and the button states around the install's
// stages, which the toolbox runs. It runs synchronously inside the click handler; memo
// and gauge repaint as they change, and the queue is looked at, never read, until the
// outcome.
#include "Unit2.h"

#include "MessageBoxes/MessageDialog.h"
#include "MyTools.h"
#include "Window/QueueLook.h"
#include "Window/WorkGuard.h"

namespace {

const char* StatusLine(MyTools::InstallStatus status) {
    switch (status) {
    case MyTools::InstallStatus::LanguageFilesFailed: return "Errors encountered during installing language files.";
    case MyTools::InstallStatus::RegistryFailed: return "Errors encountered during creating registry keys.";
    default: return "Errors encountered during copying.";
    }
}

// Clicks and keys that arrived while the install held the window are dropped, so that a
// second "Next" or the close box pressed meanwhile does not act on the finished window.
// The window manager's close box arrives as a posted close command, and only once the
// first peek has read the display's events, so the commands go last.
void DropInputQueuedMeanwhile() noexcept {
    MSG message;
    while (::PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {}
    while (::PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD)) {}
    while (::PeekMessageA(&message, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE | PM_NOYIELD)) {}
    while (::PeekMessageA(&message, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE | PM_NOYIELD)) {}
    while (::PeekMessageA(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE | PM_NOYIELD)) {}
}

void AddBlankLines(ui::Memo& memo) {
    for (int i = 0; i < 4; ++i) memo.Add(" ");
}

}  // namespace

void TForm2::BtnDalejClick() {
    if (!dialogs_.licenceAccepted || !dialogs_.licenceAccepted()) return;
    // Nothing can change the folder box while the action runs.
    const std::string folder = Edit1.Text();
    if (!TargetFolderReady(folder)) return;

    ShowCopying();
    // Until the outcome: the queue is looked at as the files go, so that Windows sees a
    // live window, and what arrives meanwhile neither ends the install nor starts another.
    ui::WorkGuard installing(*this, L"Installing Pavix");
    const ui::QueueLook looking(G1.Model());
    const MyTools::InstallStatus status = MyTools::InstallIntoFolder(folder, G1.Model());
    DropInputQueuedMeanwhile();
    installing.End();

    if (status == MyTools::InstallStatus::Installed) {
        ShowInstalled();
    } else {
        ShowFailed(StatusLine(status));
    }
}

// False, after the error box, when the folder does not exist and cannot be made. A
// relative name can make the creation raise "Unable to create directory": the standard
// error box shows it and the window stays ready.
bool TForm2::TargetFolderReady(const std::string& folder) {
    if (MyTools::MakeTargetFolder(folder)) return true;
    // "Chose another one." is the product's own text: kept exactly as it stands.
    ui::MessageDlg("Unable to create folder: " + folder + ". \rChose another one.", ui::DialogType::Error,
                   ui::DialogButtons::Ok);
    return false;
}

void TForm2::ShowCopying() {
    M1.Clear();
    AddBlankLines(M1);
    M1.Add("Copy files to target folder...");
    G1.Show();
}

void TForm2::ShowInstalled() {
    M1.Clear();
    AddBlankLines(M1);
    M1.Add("PAVIX installed successfully.");
    // Its answer does not matter: "Yes" has made the shortcuts, "No" none.
    if (dialogs_.offerShortcuts) dialogs_.offerShortcuts([this] { return Edit1.Text(); });
    BtnDalej.SetEnabled(false);
    Button1.SetEnabled(false);
    BtnKoniec.Hide();
    BtnOK.Show();
}

// The copying lines stay; the failure and "Setup failed." follow them.
void TForm2::ShowFailed(const char* statusLine) {
    M1.Add(statusLine);
    M1.Add("Setup failed.");
    BtnDalej.SetEnabled(false);
    Button1.SetEnabled(false);
    BtnKoniec.SetText("Exit");
}
