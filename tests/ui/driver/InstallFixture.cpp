// Driving an install through the setup's windows and checking what it left.
#include "InstallFixture.h"

#include "FolderPicker/SelectDirectory.h"
#include "LinkInfo.h"
#include "MessageBoxes.h"
#include "support/RemoveTree.h"

namespace UiDriver {

using namespace ControlIds;
using TestSupport::FileExists;
using TestSupport::FolderExists;
using TestSupport::MakeFoldersOf;
using TestSupport::ReadFileBytes;
using TestSupport::RemoveTree;
using TestSupport::WriteFileBytes;
using TestSupport::RegistryValueGuard;

std::string ToString(Outcome outcome) {
    switch (outcome) {
    case Outcome::ShortcutOffer: return "the shortcut offer";
    case Outcome::Failed: return "the failed state";
    case Outcome::ErrorBox: return "the \"Error\" box";
    case Outcome::StandardErrorBox: return "the standard error box";
    default: return "nothing";
    }
}

std::vector<std::string> SuccessLines() { return {" ", " ", " ", " ", "PAVIX installed successfully."}; }

std::vector<std::string> FailureLines(const std::string& statusLine) {
    return {" ", " ", " ", " ", "Copy files to target folder...", statusLine, "Setup failed."};
}

std::string GaugeText(std::size_t written, std::size_t count) {
    return std::to_string(count ? written * 100 / count : 0) + "%";
}

std::string QuietText(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

void InstallTest::SetUp() {
    // The links go into the scratch folder; Wine refreshes "Shell Folders" from "User
    // Shell Folders", so both name the same folders.
    for (const std::string& folder : {Desktop(), Programs()})
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    for (const char* key : {kShellFoldersKey, kUserShellFoldersKey}) {
        RegistryValueGuard::SetString(key, "Desktop", Desktop());
        RegistryValueGuard::SetString(key, "Programs", Programs());
    }
    // Only what the setup writes shall be there.
    RegistryTreeKept::DeleteTree(kBorlandKey);
    ASSERT_NE(LaunchUnderTest(), nullptr) << "no main window";
}

void InstallTest::SetTarget(const std::string& folder) {
    Send(MainControl(Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    ASSERT_EQ(Target(), folder);
}

std::string InstallTest::Target() const { return Text(MainControl(Edit1)); }

void InstallTest::PressNextAndAccept() {
    Click(MainControl(BtnDalej));
    HWND dialog = process_->WaitForWindow(kLicenceFormClass);
    ASSERT_NE(dialog, nullptr) << "the agreement dialog did not show";
    HWND accept = Control(dialog, RadioButton1), next = Control(dialog, LicenceBitBtn1);
    if (Send(accept, BM_GETCHECK) != BST_CHECKED) Click(accept);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(next); })) << "\"&Next\" stayed disabled after \"Accept\"";
    Click(next);
}

Outcome InstallTest::WaitForOutcome(Duration timeout) const {
    Outcome outcome = Outcome::None;
    HWND exitButton = MainControl(BtnKoniec);
    WaitUntil(
        [&] {
            if (ShortcutDialog()) outcome = Outcome::ShortcutOffer;
            else if (QuietText(exitButton) == "Exit") outcome = Outcome::Failed;
            else if (process_->WaitForWindow("TMessageForm", Duration(0))) outcome = Outcome::ErrorBox;
            else if (process_->WaitForWindow("#32770", Duration(0))) outcome = Outcome::StandardErrorBox;
            return outcome != Outcome::None;
        },
        timeout, std::chrono::milliseconds(50));
    return outcome;
}

HWND InstallTest::ShortcutDialog() const { return process_->WaitForWindow(kShortcutFormClass, Duration(0)); }

void InstallTest::DeclineShortcuts() {
    HWND dialog = ShortcutDialog();
    ASSERT_NE(dialog, nullptr) << "no shortcut offer";
    Click(Control(dialog, ShortcutBitBtn2));
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
}

void InstallTest::WaitForInstalledState() {
    ASSERT_TRUE(WaitUntil([&] { return !ShortcutDialog() && IsShown(MainControl(BtnOK)); }))
        << "the main window did not reach the installed state";
    Settle(main_);
}

HWND InstallTest::WaitForMessageDialog(const std::string& title, Duration timeout) const {
    return WaitFor(
        [&]() -> HWND {
            for (HWND window : process_->Windows("TMessageForm"))
                if (::IsWindowVisible(window) && QuietText(window) == title) return window;
            return nullptr;
        },
        timeout);
}

HWND InstallTest::WaitForStandardErrorBox(Duration timeout) const {
    return process_->WaitForMessageBox("Setuppavix", timeout);
}

std::vector<std::string> InstallTest::MemoLines() const { return Lines(Text(MainControl(M1))); }

void InstallTest::ExpectReadyState(const std::vector<std::string>& memo) {
    Settle(main_);
    EXPECT_TRUE(process_->Running());
    EXPECT_TRUE(IsEnabled(MainControl(BtnDalej)));
    EXPECT_TRUE(IsEnabled(MainControl(Button1)));
    EXPECT_TRUE(IsShown(MainControl(BtnKoniec)));
    EXPECT_EQ(Text(MainControl(BtnKoniec)), "Cancel");
    EXPECT_FALSE(IsShown(MainControl(BtnOK)));
    EXPECT_FALSE(IsShown(MainControl(G1)));
    EXPECT_EQ(MemoLines(), memo);
}

void InstallTest::ExpectInstalledState() {
    EXPECT_EQ(MemoLines(), SuccessLines());
    EXPECT_TRUE(IsShown(MainControl(BtnDalej)));
    EXPECT_FALSE(IsEnabled(MainControl(BtnDalej)));
    EXPECT_FALSE(IsEnabled(MainControl(Button1))) << "\"Browse...\" enabled after the install";
    EXPECT_FALSE(IsShown(MainControl(BtnKoniec)));
    EXPECT_TRUE(IsShown(MainControl(BtnOK)));
    EXPECT_TRUE(IsEnabled(MainControl(BtnOK)));
    EXPECT_TRUE(IsShown(MainControl(G1)));
    EXPECT_EQ(Text(MainControl(G1)), "100%");
}

void InstallTest::ExpectFailedState(const std::string& statusLine, const std::string& gaugeText) {
    Settle(main_);
    EXPECT_EQ(MemoLines(), FailureLines(statusLine));
    EXPECT_FALSE(IsEnabled(MainControl(BtnDalej)));
    EXPECT_FALSE(IsEnabled(MainControl(Button1))) << "\"Browse...\" enabled after the install";
    EXPECT_TRUE(IsShown(MainControl(BtnKoniec)));
    EXPECT_TRUE(IsEnabled(MainControl(BtnKoniec)));
    EXPECT_EQ(Text(MainControl(BtnKoniec)), "Exit");
    EXPECT_FALSE(IsShown(MainControl(BtnOK)));
    EXPECT_TRUE(IsShown(MainControl(G1)));
    EXPECT_EQ(Text(MainControl(G1)), gaugeText);
    EXPECT_EQ(ShortcutDialog(), nullptr) << "shortcuts offered after a failure";
}

void InstallTest::ExpectInstalledFiles(const std::string& folder, const Payload& payload,
                                       const std::set<std::string>& extras) {
    std::set<std::string> expected = InstalledNames(payload);
    expected.insert(extras.begin(), extras.end());
    EXPECT_EQ(FilesBelow(folder), expected) << "in " << folder;
    for (const std::string& name : InstalledNames(payload)) {
        const std::string source = SourceOf(payload, name);
        ASSERT_TRUE(FileExists(source)) << source;
        const std::string packed = ReadFileBytes(source);
        const std::string path = folder + "\\" + name;
        const bool present = FileExists(path);
        EXPECT_TRUE(present) << name << " is missing";
        const std::string installed = present ? ReadFileBytes(path) : std::string();
        EXPECT_TRUE(installed == packed) << name << ": " << installed.size() << " bytes, not the packed "
                                         << packed.size();
    }
}

HWND InstallTest::OpenPicker() {
    Click(MainControl(Button1));
    return process_->WaitForWindow(ui::SelectDirIds::kClass);
}

void InstallTest::TypeAndConfirm(HWND picker, const std::string& text) {
    HWND name = Control(picker, ui::SelectDirIds::Name);
    Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_EQ(Text(name), text);
    Click(Control(picker, ui::SelectDirIds::Ok));
}

void InstallTest::OpenListed(HWND picker, int index) {
    // Sent as the list's messages: real double clicks under Wine are sometimes taken as
    // two single ones.
    HWND list = Control(picker, ui::SelectDirIds::Folders);
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(index));
    const auto top = static_cast<int>(Send(list, LB_GETTOPINDEX));
    const auto height = static_cast<int>(Send(list, LB_GETITEMHEIGHT));
    Post(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, (index - top) * height + height / 2));
    Post(list, WM_LBUTTONUP, 0, MAKELPARAM(40, (index - top) * height + height / 2));
}

std::map<std::string, RegValue> LocaleValueFor(const std::string& programPath) {
    return {{programPath, {"REG_SZ", "DLL"}}};
}

void ExpectLinkTo(const std::string& link, const std::string& folder) {
    SCOPED_TRACE(link);
    ASSERT_TRUE(FileExists(link)) << "no link";
    const auto fields = LinkFields(link);
    auto field = [&](const char* name) { return fields.count(name) ? fields.at(name) : std::string("(none)"); };
    EXPECT_EQ(StoredBytes(field("Local path")), folder + "\\Pavix.exe");
    EXPECT_EQ(field("Working directory"), folder);
    EXPECT_EQ(field("Command line arguments"), " ");
}

std::map<std::string, RegValue> InstallTest::LocaleValues() const {
    return RegQuery(kLocalesKey).value_or(std::map<std::string, RegValue>{});
}

EarlierInstallation::EarlierInstallation(std::string folder, const Payload& payload) : folder_(std::move(folder)) {
    for (const std::string& name : InstalledNames(payload)) files_[name] = "an earlier build's " + name;
    for (const char* old : {"OSKAL.DLL", "QUILAT.DLL", "OSKAL.CNT", "OSKAL.HLP"}) files_[old] = old;
    for (const auto& [name, bytes] : files_) {
        MakeFoldersOf(folder_, name);
        WriteFileBytes(folder_ + "\\" + name, bytes);
    }
}

void EarlierInstallation::ExpectKept() const {
    std::set<std::string> names;
    for (const auto& file : files_) names.insert(file.first);
    EXPECT_EQ(FilesBelow(folder_), names) << "in " << folder_;
    for (const auto& [name, bytes] : files_) {
        const std::string path = folder_ + "\\" + name;
        EXPECT_TRUE(FileExists(path) && ReadFileBytes(path) == bytes) << name << " of the earlier installation is gone or changed";
    }
}

FolderSetAside::FolderSetAside(std::string path) : path_(std::move(path)) {
    if (!FolderExists(path_)) return;
    aside_ = path_ + ".set-aside-" + std::to_string(::GetCurrentProcessId());
    if (!::MoveFileA(path_.c_str(), aside_.c_str())) throw DriverError("cannot set " + path_ + " aside");
}

FolderSetAside::~FolderSetAside() {
    RemoveTree(path_);
    if (!aside_.empty()) ::MoveFileA(aside_.c_str(), path_.c_str());
}

}  // namespace UiDriver
