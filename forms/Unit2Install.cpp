// The install action of the main window ("Next"): agreement, target folder, unpacking,
// removal of old files, the Norwegian modules, the locale value, and the outcome. It runs
// synchronously inside the click handler; memo and gauge repaint as they change.
#include "Unit2.h"

#include "Directories.h"
#include "LicencjaDXe.h"
#include "MessageDialog.h"
#include "MyTools.h"
#include "Unit3.h"

namespace {

// The install status: 1 for success, else the last stage that failed.
constexpr int kInstalled = 1;
constexpr int kCopyFailed = -333;
constexpr int kLanguageFilesFailed = -444;
constexpr int kRegistryFailed = -222;

const char* StatusLine(int status) {
    switch (status) {
    case kLanguageFilesFailed: return "Errors encountered during installing language files.";
    case kRegistryFailed: return "Errors encountered during creating registry keys.";
    default: return "Errors encountered during copying.";
    }
}

// The installed program finds its locale value by its own full path, so the value is
// named by the full path that the file system makes of folder + "\pavix.exe": a drive
// root's doubled separator collapses and a relative folder resolves as the files did.
std::string InstalledProgramPath(const std::string& folder) {
    const std::string path = folder + "\\pavix.exe";
    char full[MAX_PATH];
    const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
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
    if (!LicenceAccepted()) return;
    int status = kCopyFailed;

    // A relative name can make this raise "Unable to create directory"; the standard
    // error box shows it and the window stays ready.
    if (!MyTools::DirectoryExists(Edit1.Text())) MyTools::ForceDirectories(Edit1.Text());
    if (!MyTools::DirectoryExists(Edit1.Text())) {
        ui::MessageDlg("Unable to create folder: " + Edit1.Text() + ". \rChose another one.", ui::DialogType::Error,
                       ui::DialogButtons::Ok);
        return;
    }

    M1.Clear();
    AddBlankLines(M1);
    M1.Add("Copy files to target folder...");
    G1.Show();

    if (MyTools::UnpackFiles(Edit1.Text(), G1.Model())) status = kInstalled;

    for (const char* old : {"\\Oskal.dll", "\\Quilat.dll", "\\Oskal.cnt", "\\Oskal.hlp", "\\Pavix.dll", "\\Nerolt.dll"}) {
        ::DeleteFileA((Edit1.Text() + old).c_str());
    }
    if (!::MoveFileA((Edit1.Text() + "\\pavix.nrw").c_str(), (Edit1.Text() + "\\pavix.dll").c_str())) {
        status = kLanguageFilesFailed;
    }
    if (!::MoveFileA((Edit1.Text() + "\\Nerolt.nrw").c_str(), (Edit1.Text() + "\\Nerolt.dll").c_str())) {
        status = kLanguageFilesFailed;
    }
    if (!MyTools::RegWriteString("SOFTWARE\\Borland\\Locales", InstalledProgramPath(Edit1.Text()), "DLL")) {
        status = kRegistryFailed;
    }
    DropInputQueuedMeanwhile();

    if (status > 0) {
        M1.Clear();
        AddBlankLines(M1);
        M1.Add("PAVIX installed successfully.");
        if (Form3) Form3->ShowModal();
        BtnDalej.SetEnabled(false);
        Button1.SetEnabled(false);
        BtnKoniec.Hide();
        BtnOK.Show();
    } else {
        M1.Add(StatusLine(status));
        M1.Add("Setup failed.");
        BtnDalej.SetEnabled(false);
        Button1.SetEnabled(false);
        BtnKoniec.SetText("Exit");
    }
}
