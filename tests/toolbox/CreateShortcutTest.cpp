// Shell links on the desktop and in the Start-menu group, read back with lnkinfo (an
// independent .lnk parser on the host). The current user's shell folder values point at
// temporary folders during each test and are put back afterwards.
//
// Wine refreshes "Shell Folders\Desktop" from "User Shell Folders" whenever the link
// object resolves a path, so tests that need a particular "Shell Folders" value set both
// or remove the "User Shell Folders" one.
#include "MyTools.h"

#include "ComApartment.h"
#include "ComError.h"
#include "FolderContents.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "support/Thread.h"
#include "support/LnkInfo.h"
#include "support/WineHost.h"
#include "support/RegistryValueGuard.h"
#include "support/CurrentDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using TestSupport::TempFolder;
using TestSupport::FileExists;
using TestSupport::FolderExists;
using TestSupport::WriteFileBytes;
using TestSupport::MappedDrive;
using TestSupport::RegistryValueGuard;
using TestSupport::Thread;

using Base::PlatformError;

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kUserShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The fields lnkinfo prints as "name : value", values as the link holds them.
std::map<std::string, std::string> LinkFields(const std::string& link) {
    const TestSupport::LnkInfoRun read = TestSupport::RunLnkInfo(link);
    EXPECT_EQ(read.exitCode, 0) << read.output;
    return read.fields;
}

class CreateShortcutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(com.Initialised());
        // Wine copies links saved on its desktop or Start menu into the host's desktop and
        // menus through winemenubuilder; the test's links must stay in the test's folders.
        char overrides[1024] = "";
        ::GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
        ::SetEnvironmentVariableA("WINEDLLOVERRIDES",
                                  (std::string(overrides) + (*overrides ? ";" : "") + "winemenubuilder.exe=d").c_str());
        for (const auto& name : {"app", "desktop", "programs", "shell desktop", "shell programs"}) {
            ASSERT_TRUE(::CreateDirectoryA((scratch / name).c_str(), nullptr));
        }
        WriteFileBytes(target, "MZ");
        RegisterFolders(scratch / "desktop", scratch / "programs");
    }

    // "Shell Folders" and the values Wine refreshes them from, both at these folders.
    static void RegisterFolders(const std::string& desktop, const std::string& programs) {
        for (const char* key : {kShellFolders, kUserShellFolders}) {
            RegistryValueGuard::SetString(key, "Desktop", desktop);
            RegistryValueGuard::SetString(key, "Programs", programs);
        }
    }

    void ExpectLinkToTarget(const std::string& link) {
        ASSERT_TRUE(FileExists(link)) << link;
        const auto fields = LinkFields(link);
        EXPECT_EQ(fields.count("Local path") ? fields.at("Local path") : "(none)", target);
        EXPECT_EQ(fields.count("Working directory") ? fields.at("Working directory") : "(none)", app);
        EXPECT_EQ(fields.count("Command line arguments") ? fields.at("Command line arguments") : "(none)", " ");
    }

    Base::ComApartment com;
    RegistryValueGuard desktopValue{kShellFolders, "Desktop"};
    RegistryValueGuard programsValue{kShellFolders, "Programs"};
    RegistryValueGuard userDesktopValue{kUserShellFolders, "Desktop"};
    RegistryValueGuard userProgramsValue{kUserShellFolders, "Programs"};
    TempFolder scratch;
    const std::string app = scratch / "app";
    const std::string target = scratch / "app\\Pavix.exe";
};

TEST_F(CreateShortcutTest, WritesTheLinkIntoTheRegisteredFolder) {
    struct Case {
        bool desktop;
        const char* link;
    } const cases[] = {
        {true, "desktop\\Pavix.lnk"},
        {false, "programs\\Varnok\\Pavix.lnk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        MyTools::CreateShortcut(target, " ", app, "Varnok", c.desktop);
        ExpectLinkToTarget(scratch / c.link);
    }
    // The group folder exists now; a second group link reuses it.
    EXPECT_NO_THROW(MyTools::CreateShortcut(target, " ", app, "Varnok", false));
    ExpectLinkToTarget(scratch / "programs\\Varnok\\Pavix.lnk");
}

TEST_F(CreateShortcutTest, CreatesTheGroupFolderEvenWhenTheLinkCannotBeSaved) {
    // "|" cannot stand in a file name, so saving Pa|vix.lnk fails; nothing is reported.
    EXPECT_NO_THROW(MyTools::CreateShortcut(scratch / "app\\Pa|vix.exe", " ", app, "Varnok", false));
    EXPECT_TRUE(FolderExists(scratch / "programs\\Varnok"));
    EXPECT_TRUE(FolderContents(scratch / "programs\\Varnok").empty());
}

// Without a registered folder the link goes to the shell's own folder, never to the
// root of the current drive; when the shell has none either, nothing is written.
TEST_F(CreateShortcutTest, FallsBackToTheShellsOwnFolderWhenTheValueIsMissingOrEmpty) {
    struct Case {
        bool desktop;
        bool empty;             // the value is there but empty; else it is missing
        bool shellHasAFolder;   // the shell's own folder exists
        const char* link;       // where the link is expected, or nullptr
    } const cases[] = {
        {true, false, true, "shell desktop\\Pavix.lnk"},
        {true, true, true, "shell desktop\\Pavix.lnk"},
        {false, false, true, "shell programs\\Varnok\\Pavix.lnk"},
        {false, true, true, "shell programs\\Varnok\\Pavix.lnk"},
        {true, false, false, nullptr},
        {false, false, false, nullptr},
    };
    TempFolder root;
    const MappedDrive drive(root.Path());
    const TestSupport::CurrentDirectoryMoved onDrive(drive.Root());
    EXPECT_TRUE(onDrive.Entered());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.desktop ? "Desktop" : "Programs") << (c.empty ? " empty" : " missing")
                                        << (c.shellHasAFolder ? "" : ", no shell folder"));
        const char* name = c.desktop ? "Desktop" : "Programs";
        const std::string shellFolder =
            c.shellHasAFolder ? scratch / (c.desktop ? "shell desktop" : "shell programs") : scratch / "gone";
        RegistryValueGuard::SetString(kUserShellFolders, name, shellFolder);
        if (c.empty) {
            RegistryValueGuard::SetString(kShellFolders, name, "");
        } else {
            RegistryValueGuard::Delete(kShellFolders, name);
        }
        const auto before = FolderContents(scratch.Path());

        EXPECT_NO_THROW(MyTools::CreateShortcut(target, " ", app, "Varnok", c.desktop));

        EXPECT_TRUE(FolderContents(root.Path()).empty()) << "something was written at the drive root";
        if (c.link) {
            ExpectLinkToTarget(scratch / c.link);
            ::DeleteFileA((scratch / c.link).c_str());
        } else {
            EXPECT_EQ(FolderContents(scratch.Path()), before) << "no folder and no link without a folder to put it in";
        }
        RegisterFolders(scratch / "desktop", scratch / "programs");
    }
}

// The shell's own folder named in any script, its UTF-8 form longer than MAX_PATH bytes
// (though not its UTF-16 form): the link goes there, not into a folder cut short. Wine
// writes "Shell Folders" from "User Shell Folders" once, when the process first makes a
// link object, so a first link has that done before the value is removed.
TEST_F(CreateShortcutTest, FindsTheShellsOwnFolderInAnyScriptAtMoreThanMaxPathBytes) {
    ASSERT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8)) << "the test program does not speak UTF-8";
    MyTools::CreateShortcut(target, " ", app, "Varnok", true);
    ExpectLinkToTarget(scratch / "desktop\\Pavix.lnk");

    std::string folder = scratch.Path();
    for (const char* part : {"Ζήτα 中文 Ørjan", "中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文",
                             "Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα Ζήτα"}) {
        folder += std::string("\\") + part;
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    ASSERT_GT(folder.size(), static_cast<std::size_t>(MAX_PATH)) << "the UTF-8 form fits in MAX_PATH bytes";
    RegistryValueGuard::SetString(kUserShellFolders, "Desktop", folder);
    RegistryValueGuard::Delete(kShellFolders, "Desktop");

    MyTools::CreateShortcut(target, " ", app, "Varnok", true);
    ExpectLinkToTarget(folder + "\\Pavix.lnk");
}

TEST_F(CreateShortcutTest, RaisesForAValueThatIsNotAString) {
    for (const bool desktop : {true, false}) {
        const std::string name = desktop ? "Desktop" : "Programs";
        SCOPED_TRACE(name);
        RegistryValueGuard::Delete(kUserShellFolders, name);  // else Wine rewrites the value
        RegistryValueGuard::Set(kShellFolders, name, REG_DWORD, std::string("\1\0\0\0", 4));
        const auto before = FolderContents(scratch.Path());
        try {
            MyTools::CreateShortcut(target, " ", app, "Varnok", desktop);
            ADD_FAILURE() << "no error raised";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Message(), "Invalid data type for '" + name + "'");
        }
        EXPECT_EQ(FolderContents(scratch.Path()), before) << "no group folder and no link";
    }
}

TEST_F(CreateShortcutTest, UsesAnExpandableValueAsStored) {
    ::SetEnvironmentVariableA("TOOLBOX_UNEXPANDED", "expanded");
    const std::string stored = scratch / "%TOOLBOX_UNEXPANDED%";
    ASSERT_TRUE(::CreateDirectoryA(stored.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((scratch / "expanded").c_str(), nullptr));
    RegistryValueGuard::Delete(kUserShellFolders, "Programs");
    RegistryValueGuard::SetString(kShellFolders, "Programs", stored, REG_EXPAND_SZ);

    MyTools::CreateShortcut(target, " ", app, "Varnok", false);

    ExpectLinkToTarget(stored + "\\Varnok\\Pavix.lnk");
    EXPECT_TRUE(FolderContents(scratch / "expanded").empty());
    ::SetEnvironmentVariableA("TOOLBOX_UNEXPANDED", nullptr);
}

TEST_F(CreateShortcutTest, RaisesTheComErrorWhenTheLinkObjectCannotBeCreated) {
    // A thread that never initialised COM cannot create the link object.
    std::unique_ptr<PlatformError> raised;
    Thread([&] {
        try {
            MyTools::CreateShortcut(target, " ", app, "Varnok", true);
        } catch (const PlatformError& error) {
            raised = std::make_unique<PlatformError>(error);
        }
    }).Join();
    ASSERT_TRUE(raised) << "no error raised";
    EXPECT_EQ(raised->Message(), MyTools::OleErrorText(CO_E_NOTINITIALIZED));
    EXPECT_TRUE(FolderContents(scratch / "desktop").empty());
}

TEST(OleErrorText, GivesTheSystemTextOrTheErrorCode) {
    const std::string known = MyTools::OleErrorText(E_OUTOFMEMORY);
    EXPECT_FALSE(known.empty());
    EXPECT_EQ(known.find("OLE error"), std::string::npos) << "the system has a text for E_OUTOFMEMORY";
    EXPECT_EQ(known.find_first_of("\r\n"), std::string::npos) << "no line break in an error box message";
    EXPECT_NE(known.back(), ' ');

    // A customer-defined code has no system text.
    EXPECT_EQ(MyTools::OleErrorText(static_cast<HRESULT>(0xA0001234)), "OLE error a0001234");
}

// A failed call on the link names itself, as a failed Win32 call does; a success does not raise.
TEST(OleCheck, NamesTheFailedCall) {
    EXPECT_NO_THROW(MyTools::OleCheck(S_FALSE, "SetPath"));
    try {
        MyTools::OleCheck(E_OUTOFMEMORY, "SetPath");
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), "SetPath failed: " + MyTools::OleErrorText(E_OUTOFMEMORY));
    }
}

}  // namespace
