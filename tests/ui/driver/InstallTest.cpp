// The install action through the real setup: a fresh install into the default folder,
// declining, installing again, the failures the memo names, a folder that cannot be
// created, a drive root and a relative folder. Results are read from disk, from the
// registry through reg.exe and from the links through lnkinfo.
#include "InstallFixture.h"
#include "MessageBoxes.h"
#include "Screenshot.h"
#include "ValueChangeWatch.h"
#include "support/WineHost.h"

#include "Handles.h"

#include <functional>

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::FileExists;
using TestSupport::FolderExists;
using TestSupport::MakeFoldersOf;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;
using TestSupport::MappedDrive;
using TestSupport::NativeResult;
using TestSupport::RunNative;
using TestSupport::UnixPath;

constexpr const char* kDefaultFolder = "c:\\Program Files\\Varnok\\ZELTRA";

// The default folder belongs to the test while it runs.
class DefaultFolderInstallTest : public InstallTest {
protected:
    FolderSetAside varnok_{"c:\\Program Files\\Varnok"};
};

TEST_F(DefaultFolderInstallTest, InstallsEverythingWithBothShortcutsAndOkEndsTheProgram) {
    ASSERT_EQ(Target(), kDefaultFolder);
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    EXPECT_EQ(MemoLines(), SuccessLines()) << "the outcome shows behind the offer";
    HWND dialog = ShortcutDialog();
    SaveWindowShot(dialog, "shortcut-dialog");
    PressKey(dialog, VK_RETURN);  // "Yes", the default button
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
    ExpectInstalledState();
    SaveWindowShot(main_, "installed-main-window");

    ExpectInstalledFiles(kDefaultFolder);
    EXPECT_EQ(LocaleValues(), LocaleValueFor(std::string(kDefaultFolder) + "\\pavix.exe"));
    EXPECT_EQ(FilesBelow(Desktop()), std::set<std::string>{"PAVIX.LNK"});
    EXPECT_EQ(FilesBelow(Programs()), std::set<std::string>{"VARNOK\\PAVIX.LNK"});
    ExpectLinkTo(Desktop() + "\\Pavix.lnk", kDefaultFolder);
    ExpectLinkTo(Programs() + "\\Varnok\\Pavix.lnk", kDefaultFolder);

    PressKey(main_, VK_RETURN);
    const auto exitCode = Process().WaitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "Enter did not end the program";
    EXPECT_EQ(*exitCode, 0u);
}

TEST_F(InstallTest, DecliningTheAgreementChangesNothing) {
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    const auto memo = MemoLines();
    Click(MainControl(BtnDalej));
    HWND dialog = Process().WaitForWindow(kLicenceFormClass);
    ASSERT_NE(dialog, nullptr) << "the agreement dialog did not show";
    Click(Control(dialog, LicenceBitBtn2));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(dialog); }));

    ExpectReadyState(memo);
    EXPECT_EQ(Target(), target);
    EXPECT_FALSE(FolderExists(target));
    EXPECT_FALSE(RegQuery(kBorlandKey).has_value()) << "a registry key was written";
}

TEST_F(InstallTest, InstallingAgainReplacesTheEarlierInstallationAndRemovesOldFiles) {
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    Click(MainControl(BtnOK));
    ASSERT_TRUE(Process().WaitForExit().has_value());
    // Files of the previous generation of the program, and one of the user's own.
    for (const char* old : {"Oskal.dll", "Quilat.dll", "Oskal.cnt", "Oskal.hlp"}) WriteFileBytes(target + "\\" + old, old);
    WriteFileBytes(target + "\\Settings.ini", "[user]");

    ASSERT_NE(Launch(SetupUnderTest()), nullptr);
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer)) << "the earlier pavix.dll and Nerolt.dll were in the way";
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ExpectInstalledState();
    ExpectInstalledFiles(target, SetupPayload(), {"SETTINGS.INI"});
    EXPECT_EQ(LocaleValues(), LocaleValueFor(target + "\\pavix.exe"));
}

TEST_F(InstallTest, ClicksOnNextWhileTheInstallRunsStartNoSecondInstall) {
    ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path() + "\\ZELTRA"));
    Click(MainControl(BtnDalej));
    HWND agreement = Process().WaitForWindow(kLicenceFormClass);
    ASSERT_NE(agreement, nullptr) << "the agreement dialog did not show";
    Click(Control(agreement, RadioButton1));
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(agreement, LicenceBitBtn1)); }));
    // A user clicking "Next" for as long as the install runs: it pumps no messages, so no
    // click may reach "Next" before the outcome disables it.
    const Place next = WindowPlaceOnScreen(MainControl(BtnDalej));
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT click[3] = {};
    for (INPUT& input : click) input.type = INPUT_MOUSE;
    click[0].mi.dx = ((next.left + next.width / 2) * 65535 + width / 2) / (width - 1);
    click[0].mi.dy = ((next.top + next.height / 2) * 65535 + height / 2) / (height - 1);
    click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Click(Control(agreement, LicenceBitBtn1));
    bool installing = false, askedAgain = false;
    const auto deadline = std::chrono::steady_clock::now() + kInstallTimeout;
    while (!ShortcutDialog() && QuietText(MainControl(BtnKoniec)) != "Exit" &&
           std::chrono::steady_clock::now() < deadline) {
        const bool agreementShown = ::IsWindowVisible(agreement);
        installing = installing || !agreementShown;
        if ((askedAgain = installing && agreementShown)) break;
        ::SendInput(3, click, sizeof(INPUT));
        ::Sleep(2);
    }
    ASSERT_FALSE(askedAgain) << "a click during the install started a second one";
    ASSERT_EQ(ToString(WaitForOutcome(Duration(0))), ToString(Outcome::ShortcutOffer));
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    EXPECT_FALSE(::IsWindowVisible(agreement)) << "a click during the install started a second one";
    ExpectInstalledState();
}

// A screen reader hears the gauge advance: one value-change event for each percentage it
// comes to show, none for a step that keeps it.
TEST_F(InstallTest, AnnouncesEachPercentageTheGaugeShowsOnce) {
    ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path() + "\\ZELTRA"));
    HWND gauge = MainControl(G1);
    ValueChangeWatch events(gauge, Process().Id(), 0);
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));

    const std::size_t files = SetupPayload().files.size();
    std::size_t shown = 0;
    for (std::size_t written = 1; written <= files; ++written) shown += GaugeText(written, files) != GaugeText(written - 1, files);
    // Out of context, the events wait in this thread's queue until it looks.
    std::size_t heard = 0;
    WaitUntil([&] { return (heard += events.Take()) >= shown; });
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    heard += events.Take();
    EXPECT_EQ(heard, shown);
    EXPECT_EQ(QuietText(gauge), "100%");
}

// Failures, each reported by the last failing stage in the order unpacking, language
// modules, registry; every stage runs all the same.
enum class Held { Nothing, LastFile, LanguageModule };

struct FailureCase {
    const char* name;
    std::string Options::*build;
    std::string Options::*list;  // the list that build carries
    Held held;                   // a file of the target folder another process holds open
    bool refuseRegistry;
    const char* statusLine;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class InstallFailureTest : public InstallTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    std::string SetupUnderTest() const override { return TheOptions().*GetParam().build; }
};

std::size_t IndexOf(const Payload& payload, const std::string& file) {
    for (std::size_t i = 0; i < payload.files.size(); ++i)
        if (Upper(payload.files[i]) == Upper(file)) return i;
    throw DriverError(file + " is not in the list");
}

TEST_P(InstallFailureTest, NamesTheFailureAndEndsFailed) {
    const FailureCase& c = GetParam();
    const Payload payload = ReadPayload(TheOptions().*c.list, SetupPayload().folder);
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    std::size_t written = payload.files.size();
    Base::UniqueFile held;
    if (c.held != Held::Nothing) {
        written = c.held == Held::LastFile ? payload.files.size() - 1 : IndexOf(payload, "pavix.nrw");
        const std::string path = target + "\\" + payload.files[written];
        MakeFoldersOf(target, payload.files[written]);
        held.Reset(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held) << path;
    }
    if (c.refuseRegistry) {
        // A volatile key takes no lasting child, so "Locales" cannot be created below it.
        RegistryTreeKept::CreateVolatile(kBorlandKey);
    }

    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed));
    ExpectFailedState(c.statusLine, GaugeText(written, payload.files.size()));
    SaveWindowShot(main_, std::string("failed-") + c.name);

    EXPECT_FALSE(FileExists(target + "\\file.lst"));
    // Nothing is rolled back: a complete copy stays whatever failed after it.
    if (c.held == Held::Nothing) ExpectInstalledFiles(target, payload);
    if (c.refuseRegistry) {
        EXPECT_FALSE(RegQuery(kLocalesKey).has_value());
    } else {
        EXPECT_EQ(LocaleValues(), LocaleValueFor(target + "\\pavix.exe")) << "the registry stage did not run";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, InstallFailureTest,
    ::testing::Values(
        FailureCase{"LastFileHeldOpen", &Options::setup, &Options::fileList, Held::LastFile, false, kCopyFailed},
        // The copy stops before the language modules, so a rename fails too and wins.
        FailureCase{"LanguageModuleHeldOpen", &Options::setup, &Options::fileList, Held::LanguageModule, false,
                    kLanguageFilesFailed},
        FailureCase{"ListWithoutNerolt", &Options::noNerolt, &Options::noNeroltList, Held::Nothing, false,
                    kLanguageFilesFailed},
        FailureCase{"RegistryRefused", &Options::setup, &Options::fileList, Held::Nothing, true, kRegistryFailed},
        FailureCase{"RegistryRefusedAfterCopyFailed", &Options::setup, &Options::fileList, Held::LastFile, true,
                    kRegistryFailed},
        FailureCase{"RegistryRefusedAfterLanguageFilesFailed", &Options::noNerolt, &Options::noNeroltList,
                    Held::Nothing, true, kRegistryFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// An install over a working one whose first file another program holds open (a help
// viewer showing it) writes nothing, and so deletes nothing of the earlier installation:
// its Pavix.dll and Nerolt.dll would have nothing to replace them. The renames fail for
// want of their sources, and the memo reads as for any failed copy of a language module.
TEST_F(InstallTest, AnInstallThatWritesNothingLeavesTheEarlierInstallationAsItWas) {
    const Payload& payload = SetupPayload();
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    const EarlierInstallation earlier(target);
    const std::string first = target + "\\" + payload.files.front();
    Base::UniqueFile held(::CreateFileA(first.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held) << first;

    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed));
    ExpectFailedState(kLanguageFilesFailed, GaugeText(0, payload.files.size()));
    held.Reset();
    earlier.ExpectKept();
}

// An install over a working one whose third file another program holds open stops there,
// before the language modules: the earlier Pavix.dll and Nerolt.dll stay, since nothing
// could take their place, while the previous generation's files go as after any copy
// that wrote a file. The memo reads as for any failed copy of a language module.
TEST_F(InstallTest, ACopyThatStopsBeforeTheModulesKeepsTheEarlierModules) {
    const Payload& payload = SetupPayload();
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    const EarlierInstallation earlier(target);
    ASSERT_LT(IndexOf(payload, "PAVIX.HLP"), IndexOf(payload, "pavix.nrw"));
    ASSERT_EQ(IndexOf(payload, "PAVIX.HLP"), 2u);
    const std::string third = target + "\\" + payload.files[2];
    Base::UniqueFile held(::CreateFileA(third.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held) << third;

    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed));
    ExpectFailedState(kLanguageFilesFailed, GaugeText(2, payload.files.size()));
    held.Reset();

    for (const char* module : {"PAVIX.DLL", "NEROLT.DLL"}) {
        const std::string path = target + "\\" + module;
        EXPECT_TRUE(FileExists(path) && ReadFileBytes(path) == earlier.Bytes(module))
            << module << " of the earlier installation is gone or changed";
    }
    EXPECT_EQ(FilesBelow(target), InstalledNames(payload)) << "the previous generation's files stay, or new ones came";
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& file = payload.files[i];
        EXPECT_EQ(ReadFileBytes(target + "\\" + file), ReadFileBytes(payload.folder + "\\" + file)) << file;
    }
}

// Over a working installation a complete install still replaces the earlier modules.
TEST_F(InstallTest, ACompleteInstallReplacesTheEarlierModules) {
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    const EarlierInstallation earlier(target);

    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ExpectInstalledState();
    ExpectInstalledFiles(target);
}

TEST_F(InstallTest, TheCloseBoxPressedDuringTheInstallDoesNotHideTheFailure) {
    RegistryTreeKept::CreateVolatile(kBorlandKey);
    const Payload& payload = SetupPayload();
    ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path() + "\\ZELTRA"));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    // Queued behind the click that starts the install, as the window manager's close box
    // is while the install holds the window.
    CloseBox(main_);
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed));
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    ASSERT_TRUE(Process().Running()) << "the close request made during the install ended the setup";
    ExpectFailedState(kRegistryFailed, GaugeText(payload.files.size(), payload.files.size()));
}

// A small tmpfs mounted on the host; unmounted again when the object ends.
class SmallDisk {
public:
    SmallDisk(const std::string& unixFolder, std::size_t bytes) : folder_(unixFolder) {
        const NativeResult mounted =
            RunNative({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(bytes), "tmpfs", folder_});
        mounted_ = mounted.exitCode == 0;
        error_ = mounted.output;
    }
    ~SmallDisk() {
        if (!mounted_) return;
        try {
            RunNative({"umount", "-l", folder_});
        } catch (...) {
            // A mount left behind holds a few kilobytes of memory; the run goes on.
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

TEST_F(InstallTest, ADiskThatFillsUpDuringTheCopyIsReportedAsACopyFailure) {
    // Room for every file but half of the last one, in the tmpfs's pages of 4 KiB.
    const Payload& payload = SetupPayload();
    constexpr std::size_t kPage = 4096;
    std::size_t pages = 0;
    for (std::size_t i = 0; i < payload.files.size(); ++i) {
        const std::string path = payload.folder + "\\" + payload.files[i];
        ASSERT_TRUE(FileExists(path)) << path;
        const std::string bytes = ReadFileBytes(path);
        const std::size_t filePages = (bytes.size() + kPage - 1) / kPage;
        pages += i + 1 < payload.files.size() ? filePages : filePages / 2;
    }
    const std::string mountPoint = scratch_.Path() + "\\disk";
    ASSERT_TRUE(::CreateDirectoryA(mountPoint.c_str(), nullptr));
    const SmallDisk disk(UnixPath(mountPoint), pages * kPage);
    if (!disk.Mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (needs root): " << disk.Error();
    const MappedDrive drive(mountPoint);
    const std::string target = drive.Root() + "ZELTRA";

    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed)) << "a short write passed as success";
    ExpectFailedState(kCopyFailed, GaugeText(payload.files.size() - 1, payload.files.size()));
    // The files before it are whole; the one cut short is not left with part of its bytes.
    for (const std::string& file : payload.files) {
        if (Upper(file) == "FILE.LST" || Upper(file).ends_with(".NRW")) continue;
        const std::string installed = target + "\\" + file;
        if (&file != &payload.files.back()) {
            EXPECT_EQ(ReadFileBytes(installed), ReadFileBytes(payload.folder + "\\" + file)) << file;
        } else {
            EXPECT_FALSE(FileExists(installed)) << file << " was left with the bytes that fitted";
        }
    }
}

// A folder on a drive that does not exist: the "Error" box, whose one "OK" answers Enter
// and Esc too, and then the window is ready as before.
struct BoxAnswer {
    const char* name;
    std::function<void(HWND box)> press;
};

void PrintTo(const BoxAnswer& c, std::ostream* out) { *out << c.name; }

class UncreatableFolderTest : public InstallTest, public ::testing::WithParamInterface<BoxAnswer> {};

char MissingDriveLetter() {
    const DWORD drives = ::GetLogicalDrives();
    for (char letter = 'K'; letter >= 'D'; --letter)
        if (!(drives & (1u << (letter - 'A')))) return letter;
    throw DriverError("every drive letter is in use");
}

TEST_P(UncreatableFolderTest, ShowsTheErrorBoxAndLeavesTheWindowReady) {
    const std::string target = std::string(1, MissingDriveLetter()) + ":\\Varnok\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    const auto memo = MemoLines();
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ErrorBox));
    HWND box = WaitForMessageDialog("Error");
    ASSERT_NE(box, nullptr);
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, "Unable to create folder: " + target + ". \rChose another one.");
    EXPECT_EQ(view.buttons, std::vector<std::string>{"OK"});
    ASSERT_NE(view.icon, nullptr);
    EXPECT_TRUE(ShowsSystemIcon(view.icon, IDI_HAND)) << "not the stop icon";
    EXPECT_TRUE(Centred(box)) << ToString(WindowPlaceOnScreen(box));
    SaveWindowShot(box, std::string("error-box-") + GetParam().name);

    GetParam().press(box);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(box); })) << "the box stayed";
    ExpectReadyState(memo);
    EXPECT_EQ(Target(), target);
    Click(MainControl(BtnDalej));
    EXPECT_NE(Process().WaitForWindow(kLicenceFormClass), nullptr) << "\"Next\" no longer works";
}

INSTANTIATE_TEST_SUITE_P(Answers, UncreatableFolderTest,
                         ::testing::Values(BoxAnswer{"OkButton", [](HWND box) { Answer(box, "OK"); }},
                                           BoxAnswer{"Enter", [](HWND box) { PressKey(box, VK_RETURN); }},
                                           BoxAnswer{"Esc", [](HWND box) { PressKey(box, VK_ESCAPE); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallTest, InstallsIntoADriveRootAndNamesTheValueWithOneSeparator) {
    const std::string folder = scratch_.Path() + "\\drive";
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    const MappedDrive drive(folder);
    ASSERT_NO_FATAL_FAILURE(SetTarget(drive.Root()));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ExpectInstalledState();
    ExpectInstalledFiles(folder);
    // The installed program finds its value by its own path, which has one separator.
    EXPECT_EQ(LocaleValues(), LocaleValueFor(drive.Root() + "pavix.exe"));
}

TEST_F(InstallTest, InstallsIntoARelativeFolderAndNamesTheValueByItsFullPath) {
    // A setup started in its own folder resolves a relative target against that folder,
    // for the files and for the value's name alike.
    const std::string run = scratch_.Path() + "\\run";
    ASSERT_TRUE(::CreateDirectoryA(run.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((run + "\\xy").c_str(), nullptr));
    ASSERT_NE(Launch(scratch_.Copy(SetupUnderTest(), "run\\SetupPavix.exe")), nullptr);
    ASSERT_NO_FATAL_FAILURE(SetTarget("xy\\ZELTRA"));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ExpectInstalledState();
    ExpectInstalledFiles(run + "\\xy\\ZELTRA");
    EXPECT_EQ(LocaleValues(), LocaleValueFor(run + "\\xy\\ZELTRA\\pavix.exe"));
}

TEST_F(InstallTest, ARelativeFolderThatCannotBeCreatedGoesToTheStandardErrorBox) {
    // "abc" exists beside the listed folder, so the picker takes it without a question;
    // the install resolves it against the setup's own current directory, where it does
    // not exist, and a bare name of three characters cannot be created.
    ASSERT_TRUE(::CreateDirectoryA((scratch_.Path() + "\\abc").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path()));
    HWND picker = OpenPicker();
    ASSERT_NE(picker, nullptr) << "no folder picker";
    ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker, "abc"));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(picker) || !::IsWindowVisible(picker); }))
        << "the picker asked about a folder that exists";
    Settle(main_);
    ASSERT_EQ(Target(), "abc");
    const auto memo = MemoLines();

    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::StandardErrorBox));
    HWND box = WaitForStandardErrorBox();
    ASSERT_NE(box, nullptr);
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, "Unable to create directory.");
    EXPECT_EQ(view.buttons, std::vector<std::string>{"OK"});
    Answer(box, "OK");
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    ExpectReadyState(memo);
    EXPECT_EQ(Target(), "abc");
    EXPECT_TRUE(FilesBelow(scratch_.Path() + "\\abc").empty()) << "installed beside the listed folder";
}

}  // namespace
}  // namespace UiDriver
