// The fixture of the tests that install: the real setup started with the current user's
// locale key set aside and the desktop and Start-menu folders pointing into a scratch
// folder, and the steps and checks of an installation as a user drives and sees it.
#pragma once

#include "Payload.h"
#include "RegQuery.h"
#include "RegistryTreeKept.h"
#include "SetupFixture.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "support/RegistryValueGuard.h"

#include <map>
#include <string>
#include <vector>

namespace UiDriver {

inline constexpr const char* kBorlandKey = "SOFTWARE\\Borland";
inline constexpr const char* kLocalesKey = "SOFTWARE\\Borland\\Locales";
inline constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kUserShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// The memo lines that name a failed stage.
inline constexpr const char* kCopyFailed = "Errors encountered during copying.";
inline constexpr const char* kLanguageFilesFailed = "Errors encountered during installing language files.";
inline constexpr const char* kRegistryFailed = "Errors encountered during creating registry keys.";
// An install writes a few megabytes; a loaded machine may take its time.
inline constexpr Duration kInstallTimeout = std::chrono::seconds(60);

// How an install ended, as the user sees it.
enum class Outcome { None, ShortcutOffer, Failed, ErrorBox, StandardErrorBox };
std::string ToString(Outcome outcome);

// The memo lines after a failed install, for the line that names the failure.
std::vector<std::string> FailureLines(const std::string& statusLine);
std::vector<std::string> SuccessLines();
// The gauge's text after `written` of `count` files.
std::string GaugeText(std::size_t written, std::size_t count);

// A window's text read without a message to it: while the setup installs it answers
// none, but GetWindowText on another process's window reads what the system keeps.
std::string QuietText(HWND window);

class InstallTest : public SetupTest {
protected:
    void SetUp() override;
    // The setup executable this fixture starts.
    virtual std::string SetupUnderTest() const { return TheOptions().setup; }
    // Starts it and answers its main window (null when none shows); a test whose setup
    // shows something first answers that here.
    virtual HWND LaunchUnderTest() { return Launch(SetupUnderTest()); }

    // Puts `folder` into the read-only target box, as the picker would.
    void SetTarget(const std::string& folder);
    std::string Target() const;

    // "Next", then "Accept" and "&Next" in the agreement dialog.
    void PressNextAndAccept();
    // Waits until the install has ended: the shortcut offer, the failed state or an error box.
    Outcome WaitForOutcome(Duration timeout = kInstallTimeout) const;
    // The visible shortcut dialog, or null.
    HWND ShortcutDialog() const;
    // Answers the shortcut offer with "No" and waits for the installed state.
    void DeclineShortcuts();
    // Waits until the main window shows the installed state ("OK" shown).
    void WaitForInstalledState();
    // Our own message dialogs ("Error", "Confirm"); null on timeout.
    HWND WaitForMessageDialog(const std::string& title, Duration timeout = kWindowTimeout) const;
    // The application's standard error box: a system message box under the application
    // title, which for SetupPavix.exe is "Setuppavix".
    HWND WaitForStandardErrorBox(Duration timeout = kWindowTimeout) const;

    std::vector<std::string> MemoLines() const;
    void ExpectReadyState(const std::vector<std::string>& memo);
    void ExpectInstalledState();
    void ExpectFailedState(const std::string& statusLine, const std::string& gaugeText);
    // The folder holds every payload file with its exact bytes, the two modules under
    // their working names, and nothing else but `extras` (upper case).
    void ExpectInstalledFiles(const std::string& folder, const Payload& payload = SetupPayload(),
                              const std::set<std::string>& extras = {});
    // "Browse...": waits for the folder picker; null when it does not show.
    HWND OpenPicker();
    // Types `text` into the picker's name box and presses "OK".
    void TypeAndConfirm(HWND picker, const std::string& text);
    // Opens entry `index` of the picker's folder list as a double click on it does.
    void OpenListed(HWND picker, int index);

    // The locale values as reg.exe lists them; empty when the key is missing.
    std::map<std::string, RegValue> LocaleValues() const;

    std::string Desktop() const { return scratch_.Path() + "\\desktop"; }
    std::string Programs() const { return scratch_.Path() + "\\programs"; }

    TestSupport::TempFolder scratch_;

private:
    RegistryTreeKept borland_{kBorlandKey};
    TestSupport::RegistryValueGuard desktopValue_{kShellFoldersKey, "Desktop"};
    TestSupport::RegistryValueGuard programsValue_{kShellFoldersKey, "Programs"};
    TestSupport::RegistryValueGuard userDesktopValue_{kUserShellFoldersKey, "Desktop"};
    TestSupport::RegistryValueGuard userProgramsValue_{kUserShellFoldersKey, "Programs"};
};

// The one locale value an install into `folder` writes: named by the installed program's
// full path, with the data "DLL".
std::map<std::string, RegValue> LocaleValueFor(const std::string& programPath);

// The link at `link` starts `folder`\Pavix.exe with the argument " " in `folder`.
void ExpectLinkTo(const std::string& link, const std::string& folder);

// A working installation laid out in a folder as an earlier build's setup leaves it, with
// the previous generation's files beside it: every file a complete install leaves
// (Pavix.dll and Nerolt.dll among them), each with bytes of its own that the payload does
// not carry, and Oskal.dll, Quilat.dll, Oskal.cnt and Oskal.hlp.
class EarlierInstallation {
public:
    explicit EarlierInstallation(std::string folder, const Payload& payload = SetupPayload());
    // Every file is still there, byte for byte, and no other has come.
    void ExpectKept() const;
    // The bytes the earlier installation gave `name` (upper case).
    const std::string& Bytes(const std::string& name) const { return files_.at(name); }

private:
    std::string folder_;
    std::map<std::string, std::string> files_;  // upper-case name, bytes
};

// A folder moved out of the way while the object lives; whatever a test leaves at its
// place is removed, and the folder comes back.
class FolderSetAside {
public:
    explicit FolderSetAside(std::string path);
    ~FolderSetAside();
    FolderSetAside(const FolderSetAside&) = delete;
    FolderSetAside& operator=(const FolderSetAside&) = delete;

private:
    std::string path_;
    std::string aside_;
};

}  // namespace UiDriver
