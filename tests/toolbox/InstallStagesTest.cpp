// The install's stages in process, over an earlier installation laid out in the target
// folder: each stage failing alone and in pairs, the copy that wrote nothing and the copies
// that stopped early, with the status they fold into, what the folder holds afterwards and
// the locale value; and the target folder's creation.
#include "MyTools.h"

#include "Handles.h"
#include "FolderContents.h"
#include "support/CurrentDirectory.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using MyTools::InstallStatus;
using TestSupport::FolderExists;
using TestSupport::ReadFileBytes;
using TestSupport::TempFolder;
using TestSupport::WriteFileBytes;

// The fixture payload's list, in list order (the version line follows): the modules are
// lines 4 and 5, as in the product's own list.
const std::vector<std::string> kListed = {"Pavix.cnt",  "Pavix.exe", "PAVIX.HLP",   "pavix.nrw",
                                          "Nerolt.nrw", "file.lst",  "Zeltra-8.def"};
constexpr int kNone = -1;

// The earlier installation: what a complete install of an earlier build left, and the
// previous generation's files beside it. Each holds "earlier " and its name.
const std::vector<std::string> kEarlier = {"Pavix.cnt",  "Pavix.exe",  "PAVIX.HLP", "Pavix.dll",
                                           "Nerolt.dll", "Zeltra-8.def", "Oskal.dll", "Quilat.dll",
                                           "Oskal.cnt",  "Oskal.hlp"};

const char* const kTestKey = "Software\\VarnokInstallStagesTest";

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string Fresh(const std::string& listed) { return ReadFileBytes(std::string(INSTALL_FIXTURE_DIR) + "\\" + listed); }
std::string Earlier(const std::string& name) { return "earlier " + name; }
const std::string kAFolder = "(a folder)";

// What a folder holds: upper-case name -> bytes, or kAFolder.
using Holding = std::map<std::string, std::string>;

Holding Held(const std::string& folder) {
    Holding holding;
    for (const std::string& name : FolderContents(folder)) {
        const std::string path = folder + "\\" + name;
        holding[Upper(name)] = FolderExists(path) ? kAFolder : ReadFileBytes(path);
    }
    return holding;
}

// The folder after a complete copy and both renames: every file of the new build, the
// modules under their working names, nothing of the previous generation.
Holding Installed() {
    return {{"PAVIX.CNT", Fresh("Pavix.cnt")},   {"PAVIX.EXE", Fresh("Pavix.exe")},
            {"PAVIX.HLP", Fresh("PAVIX.HLP")},   {"PAVIX.DLL", Fresh("pavix.nrw")},
            {"NEROLT.DLL", Fresh("Nerolt.nrw")}, {"ZELTRA-8.DEF", Fresh("Zeltra-8.def")}};
}

Holding EarlierInstallation() {
    Holding holding;
    for (const std::string& name : kEarlier) holding[Upper(name)] = Earlier(name);
    return holding;
}

// `holding` with some names changed: a value of nullopt removes the name.
Holding With(Holding holding, const std::map<std::string, std::optional<std::string>>& changes) {
    for (const auto& [name, bytes] : changes) {
        if (bytes) holding[name] = *bytes;
        else holding.erase(name);
    }
    return holding;
}

struct StageCase {
    const char* name;
    int heldOpen;             // the list line whose earlier file another program holds open, or kNone
    const char* folderAt;     // a folder where the install wants a file (no copy, deletion or
                              // rename takes its place), or nullptr
    bool refuseRegistry;
    InstallStatus status;
    int gaugePosition;
    Holding after;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

std::vector<StageCase> Cases() {
    const Holding stoppedAtTheThirdFile =
        With(EarlierInstallation(), {{"PAVIX.CNT", Fresh("Pavix.cnt")}, {"PAVIX.EXE", Fresh("Pavix.exe")},
                                     {"OSKAL.DLL", std::nullopt}, {"QUILAT.DLL", std::nullopt},
                                     {"OSKAL.CNT", std::nullopt}, {"OSKAL.HLP", std::nullopt}});
    const Holding lastFileKept = With(Installed(), {{"ZELTRA-8.DEF", Earlier("Zeltra-8.def")}});
    const Holding neroltInTheWay = With(Installed(), {{"NEROLT.DLL", kAFolder}, {"NEROLT.NRW", Fresh("Nerolt.nrw")}});
    const char* const none = nullptr;
    return {
        {"AllStagesSucceed", kNone, none, false, InstallStatus::Installed, 7, Installed()},
        {"CopyFailsAlone", 6, none, false, InstallStatus::CopyFailed, 6, lastFileKept},
        {"RenameFailsAlone", kNone, "Nerolt.dll", false, InstallStatus::LanguageFilesFailed, 7, neroltInTheWay},
        {"RegistryFailsAlone", kNone, none, true, InstallStatus::RegistryFailed, 7, Installed()},
        // The copy stops before the modules, so their renames fail too and win; the
        // earlier modules stay, since nothing could take their place.
        {"CopyStopsAtTheThirdFile", 2, none, false, InstallStatus::LanguageFilesFailed, 2, stoppedAtTheThirdFile},
        // Each module's target goes only for its own source.
        {"CopyStopsBetweenTheModules", kNone, "Nerolt.nrw", false, InstallStatus::LanguageFilesFailed, 4,
         With(stoppedAtTheThirdFile,
              {{"PAVIX.HLP", Fresh("PAVIX.HLP")}, {"PAVIX.DLL", Fresh("pavix.nrw")}, {"NEROLT.NRW", kAFolder}})},
        {"CopyAndRegistryFail", 6, none, true, InstallStatus::RegistryFailed, 6, lastFileKept},
        {"RenameAndRegistryFail", kNone, "Nerolt.dll", true, InstallStatus::RegistryFailed, 7, neroltInTheWay},
        {"AllThreeFail", 2, none, true, InstallStatus::RegistryFailed, 2, stoppedAtTheThirdFile},
        // A copy that wrote nothing deletes nothing: the earlier installation stays whole.
        {"CopyWritesNothing", 0, none, false, InstallStatus::LanguageFilesFailed, 0, EarlierInstallation()},
    };
}

class InstallStages : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }

    // The locale values below the key, name -> data; nullopt when the key is missing.
    static std::optional<std::map<std::string, std::string>> LocaleValues(const std::string& key) {
        Base::UniqueKey opened;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, opened.Put()) != ERROR_SUCCESS) return {};
        std::map<std::string, std::string> values;
        for (DWORD i = 0;; ++i) {
            char name[512];
            BYTE data[512];
            DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
            if (::RegEnumValueA(opened.Get(), i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
                break;
            values[name] = type == REG_SZ ? std::string(reinterpret_cast<char*>(data), dataSize) : "(not REG_SZ)";
        }
        return values;
    }
};

TEST_P(InstallStages, FoldIntoTheStatusOfTheLastFailingStage) {
    const StageCase& c = GetParam();
    const std::string module = INSTALL_FIXTURE_MODULE;
    const Base::UniqueModule payload(
        ::LoadLibraryExA(module.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(payload) << module;
    TempFolder target;
    for (const std::string& name : kEarlier) {
        if (!c.folderAt || name != c.folderAt) WriteFileBytes(target / name, Earlier(name));
    }
    if (c.folderAt) {
        ASSERT_TRUE(::CreateDirectoryA((target / c.folderAt).c_str(), nullptr));
    }
    Base::UniqueFile held;
    if (c.heldOpen != kNone) {
        // Held without sharing, as a running program or a help viewer holds its file.
        const std::string path = target / kListed[c.heldOpen];
        held.Reset(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held) << path;
    }
    // Key names end at 255 characters a level, so this key cannot be created.
    const std::string key = std::string(kTestKey) + "\\" + (c.refuseRegistry ? std::string(300, 'k') : "Locales");

    Base::GaugeModel gauge;
    EXPECT_EQ(static_cast<int>(MyTools::InstallIntoFolder(target.Path(), gauge, payload.Get(), key)),
              static_cast<int>(c.status));
    held.Reset();

    EXPECT_EQ(gauge.Max(), 7);
    EXPECT_EQ(gauge.Position(), c.gaugePosition);
    const Holding after = Held(target.Path());
    for (const auto& [name, bytes] : c.after) {
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes)
            << name << ": " << (after.count(name) ? "\"" + after.at(name).substr(0, 40) + "\"" : "missing") << ", not \""
            << bytes.substr(0, 40) << "\"";
    }
    for (const auto& entry : after) EXPECT_TRUE(c.after.count(entry.first)) << entry.first << " is left over";
    // The registry stage runs whatever failed before it.
    const auto values = LocaleValues(key);
    if (c.refuseRegistry) {
        EXPECT_FALSE(values.has_value());
    } else {
        const std::map<std::string, std::string> expected = {{target / "pavix.exe", std::string("DLL") + '\0'}};
        EXPECT_EQ(values, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(OverAnEarlierInstallation, InstallStages, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeTargetFolder, MakesAMissingFolderWithItsParentsAndAnswersWhetherItExists) {
    TempFolder scratch;
    WriteFileBytes(scratch / "a file", "");
    const struct {
        std::string folder;
        bool exists;
    } cases[] = {
        {scratch / "Varnok\\ZELTRA", true},
        {scratch.Path(), true},
        {scratch / "a file", false},
        {"B:\\Varnok\\ZELTRA", false},  // a drive that is not there
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyTools::MakeTargetFolder(c.folder), c.exists) << c.folder;
        EXPECT_EQ(FolderExists(c.folder), c.exists) << c.folder;
    }
}

TEST(MakeTargetFolder, RaisesForARelativeNameWithoutAParentToMakeItIn) {
    TempFolder scratch;
    const TestSupport::CurrentDirectoryMoved moved(scratch.Path());
    ASSERT_TRUE(moved.Entered());
    try {
        MyTools::MakeTargetFolder("abc");
        ADD_FAILURE() << "no error raised";
    } catch (const Base::PlatformError& e) {
        EXPECT_EQ(e.Message(), "Unable to create directory");
    }
}

}  // namespace
