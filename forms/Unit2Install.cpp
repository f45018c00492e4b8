// The install action of the main window ("Next"): agreement, target folder, unpacking,
// removal of old files, the Norwegian modules, the locale value, and the outcome. It runs
// synchronously inside the click handler; memo and gauge repaint as they change, and the
// queue is looked at, never read, until the outcome.
#include "Unit2.h"

#include "AnsiText.h"
#include "Directories.h"
#include "MessageBoxes/MessageDialog.h"
#include "MyTools.h"
#include "Window/QueueLook.h"
#include "Window/WorkGuard.h"

namespace {

// The install status: success, or the last stage that failed. Later stages overwrite
// earlier failures, so a registry failure always wins.
enum class InstallStatus : int {
    Installed = 1,
    CopyFailed = -333,
    LanguageFilesFailed = -444,
    RegistryFailed = -222,
};

const char* StatusLine(InstallStatus status) {
    switch (status) {
    case InstallStatus::LanguageFilesFailed: return "Errors encountered during installing language files.";
    case InstallStatus::RegistryFailed: return "Errors encountered during creating registry keys.";
    default: return "Errors encountered during copying.";
    }
}

// Files of the previous generation of the service program, then the targets of the
// renames as an earlier installation of this product leaves them.
constexpr const char* kOldFiles[] = {"\\Oskal.dll", "\\Quilat.dll", "\\Oskal.cnt",
                                     "\\Oskal.hlp", "\\Pavix.dll",  "\\Nerolt.dll"};

void DeleteOldFiles(const std::string& folder) {
    // A file that is not there is what the deletion wants; the outcome is not examined.
    for (const char* old : kOldFiles) ::DeleteFileA((folder + old).c_str());
}

// Both renames are attempted in every case; false when either failed (its source is
// missing or its target exists).
bool RenameLanguageModules(const std::string& folder) {
    const bool languageModule =
        ::MoveFileA((folder + "\\pavix.nrw").c_str(), (folder + "\\pavix.dll").c_str()) != FALSE;
    const bool eventLibrary =
        ::MoveFileA((folder + "\\Nerolt.nrw").c_str(), (folder + "\\Nerolt.dll").c_str()) != FALSE;
    return languageModule && eventLibrary;
}

// The installed program finds its locale value by its own full path, so the value is
// named by the full path that the file system makes of folder + "\pavix.exe": a drive
// root's doubled separator collapses and a relative folder resolves as the files did.
std::string InstalledProgramPath(const std::string& folder) {
    const std::string path = folder + "\\pavix.exe";
    const std::string full = Base::ReadGrowing(
        [&](char* buffer, DWORD size) { return ::GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
    return full.empty() ? path : full;
}

bool RegisterLocale(const std::string& folder) {
    return MyTools::RegWriteString("SOFTWARE\\Borland\\Locales", InstalledProgramPath(folder), "DLL");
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
    if (!MakeTargetFolder(folder)) return;

    ShowCopying();
    // Until the outcome: the queue is looked at as the files go, so that Windows sees a
    // live window, and what arrives meanwhile neither ends the install nor starts another.
    ui::WorkGuard installing(*this, L"Installing Pavix");
    const ui::QueueLook looking(G1.Model());
    InstallStatus status = InstallStatus::CopyFailed;
    if (MyTools::UnpackFiles(folder, G1.Model())) status = InstallStatus::Installed;
    // The gauge has stepped once for each file written. Where none was (the list could not
    // be read or was damaged, or the first file failed), the files of an earlier
    // installation stay: deleted, nothing would take their place, and a working program
    // would be left broken. The renames then fail for want of their sources, as before.
    if (G1.Model().Position() > 0) DeleteOldFiles(folder);
    if (!RenameLanguageModules(folder)) status = InstallStatus::LanguageFilesFailed;
    if (!RegisterLocale(folder)) status = InstallStatus::RegistryFailed;
    DropInputQueuedMeanwhile();
    installing.End();

    if (status == InstallStatus::Installed) {
        ShowInstalled();
    } else {
        ShowFailed(StatusLine(status));
    }
}

// Creates the folder when it is missing; false, after the error box, when it still does
// not exist. A relative name can make the creation raise "Unable to create directory":
// the standard error box shows it and the window stays ready.
bool TForm2::MakeTargetFolder(const std::string& folder) {
    // Whether the creation answers true is not enough: a short relative name counts as
    // made without being made, so the folder itself is looked at again.
    if (!Base::DirectoryExists(folder)) Base::ForceDirectories(folder);
    if (Base::DirectoryExists(folder)) return true;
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
