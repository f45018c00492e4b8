// Unpacking a whole payload: written bytes, the gauge's steps and signs of life, the stop
// at the first failing file, the removal of the list file, drive roots, and lists the
// guard refuses.
#include "MyTools.h"

#include "DamagedList.h"
#include "Handles.h"
#include "FolderContents.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "support/WineHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::TempFolder;
using TestSupport::FileExists;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;
using TestSupport::MappedDrive;

using Base::GaugeModel;
using Base::UniqueFile;
using Base::UniqueModule;

// The fixture payload's list, in list order; the version line follows.
const std::vector<std::string> kListed = {
    "Alpha.exe",  "file.lst",  "my file-1.txt", "Delta.dat", "sub\\data.bin", "sub\\deeper\\Note.TXT",
    "empty.txt",  "Gamma.hlp", "lower.def",     "UPPER.DEF",
};

// What a successful unpack leaves: every listed file but the list, and the subfolders.
std::set<std::string> UnpackedTree() {
    std::set<std::string> tree = {"sub", "sub\\deeper"};
    for (const auto& name : kListed) {
        if (name != "file.lst") tree.insert(name);
    }
    return tree;
}

std::string FixtureSource(const std::string& name) { return std::string(UNPACK_FIXTURE_DIR) + "\\" + name; }

// A fixture module next to the test program.
std::string FixtureModulePath(const std::string& fileName) {
    char self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path(self, length);
    return path.substr(0, path.find_last_of('\\') + 1) + fileName;
}

// The fixture module, loaded for its resources only.
UniqueModule LoadFixture(const std::string& fileName) {
    const std::string path = FixtureModulePath(fileName);
    UniqueModule module(::LoadLibraryExA(path.c_str(), nullptr,
                                         LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
    if (!module) ADD_FAILURE() << "cannot load " << path;
    return module;
}

void ExpectUnpackedBytes(const std::string& folder) {
    for (const auto& name : kListed) {
        if (name == "file.lst") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(FileExists(folder + "\\" + name));
        EXPECT_EQ(ReadFileBytes(folder + "\\" + name), ReadFileBytes(FixtureSource(name)));
    }
}

int ListedFilesPresent(const std::string& folder) {
    int present = 0;
    for (const auto& name : kListed) present += FileExists(folder + "\\" + name);
    return present;
}

TEST(UnpackFiles, WritesEveryListedFileAndStepsTheGaugeOncePerWrittenFile) {
    const UniqueModule payload = LoadFixture("unpack_fixture.dll");
    TempFolder target;
    WriteFileBytes(target / "Alpha.exe", std::string(100000, 'x'));  // replaced and truncated

    GaugeModel gauge;
    // At every repaint notice: the text shown and how many listed files exist by then.
    std::vector<std::pair<std::string, int>> steps;
    gauge.SetListener([&] { steps.emplace_back(gauge.Text(), ListedFilesPresent(target.Path())); });

    ASSERT_TRUE(MyTools::UnpackFiles(target.Path(), gauge, payload.Get()));

    ExpectUnpackedBytes(target.Path());
    EXPECT_EQ(FolderContents(target.Path()), UnpackedTree()) << "file.lst is removed, subfolders are created";
    EXPECT_EQ(gauge.Max(), 10);
    EXPECT_EQ(gauge.Position(), 10);
    EXPECT_EQ(gauge.Text(), "100%");

    // Each step comes after its file is written, not before and not in a batch. The
    // pre-existing Alpha.exe counts as present from the start.
    ASSERT_GE(steps.size(), 10u);
    const std::vector<std::pair<std::string, int>> lastTen(steps.end() - 10, steps.end());
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lastTen[k - 1].first, std::to_string(k * 10) + "%");
        EXPECT_EQ(lastTen[k - 1].second, k);
    }
}

// The window looks at its queue at each sign of life, so Windows must see one after every
// file and within a large one, a piece at a time: while its bytes are brought in to be
// checked, and while they are written.
TEST(UnpackFiles, GivesASignOfLifeAfterEveryFileAndWithinALargeOne) {
    const UniqueModule payload = LoadFixture("large_fixture.dll");
    TempFolder target;
    constexpr long long kPiece = 1 << 20, kLarge = 5 * kPiece / 2 + 4;
    struct Sign {
        int position;
        long long largeSize;  // -1 while it does not exist
    };
    std::vector<Sign> signs;
    GaugeModel gauge;
    gauge.SetWorkingListener([&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const bool exists = ::GetFileAttributesExA((target / "large.bin").c_str(), GetFileExInfoStandard, &data);
        signs.push_back({gauge.Position(), exists ? (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow : -1});
    });

    ASSERT_TRUE(MyTools::UnpackFiles(target.Path(), gauge, payload.Get()));
    ASSERT_EQ(ReadFileBytes(target / "large.bin").size(), static_cast<std::size_t>(kLarge));

    auto count = [&](auto&& which) { return std::count_if(signs.begin(), signs.end(), which); };
    for (int position = 1; position <= 3; ++position) {
        EXPECT_GE(count([&](const Sign& s) { return s.position == position; }), 1) << "none after file " << position;
    }
    // The first file's sign, then at least one for each whole piece checked.
    EXPECT_GE(count([](const Sign& s) { return s.position == 1 && s.largeSize == -1; }), 1 + kLarge / kPiece)
        << "too few signs while the large file's bytes were checked";
    for (const long long written : {kPiece, 2 * kPiece}) {
        EXPECT_EQ(count([&](const Sign& s) { return s.position == 1 && s.largeSize == written; }), 1)
            << "no sign with " << written << " bytes of the large file written";
    }
}

TEST(UnpackFiles, StopsAtTheFirstFileThatCannotBeWritten) {
    const UniqueModule payload = LoadFixture("unpack_fixture.dll");
    TempFolder target;
    // Held without sharing, the fourth file cannot be created, as on Windows.
    UniqueFile held(::CreateFileA((target / "Delta.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);

    GaugeModel gauge;
    EXPECT_FALSE(MyTools::UnpackFiles(target.Path(), gauge, payload.Get()));

    // The list (second) was written and removed again; nothing after the fourth file.
    EXPECT_EQ(FolderContents(target.Path()), (std::set<std::string>{"Alpha.exe", "my file-1.txt", "Delta.dat"}));
    LARGE_INTEGER heldSize{};
    EXPECT_TRUE(::GetFileSizeEx(held.Get(), &heldSize) && heldSize.QuadPart == 0) << "the held file is left as it was";
    EXPECT_EQ(gauge.Max(), 10);
    EXPECT_EQ(gauge.Position(), 3);
    EXPECT_EQ(gauge.Text(), "30%");
}

TEST(UnpackFiles, UnpacksToADriveRoot) {
    const UniqueModule payload = LoadFixture("unpack_fixture.dll");
    TempFolder folder;
    const MappedDrive drive(folder.Path());

    // The root keeps its separator, so every path carries a doubled one (Q:\\Alpha.exe).
    GaugeModel gauge;
    ASSERT_TRUE(MyTools::UnpackFiles(drive.Root(), gauge, payload.Get()));
    ExpectUnpackedBytes(folder.Path());
    EXPECT_EQ(FolderContents(folder.Path()), UnpackedTree());
    EXPECT_EQ(gauge.Text(), "100%");
}

// Lists that unpack nothing. The guard refuses some of them before the loop, which
// leaves a "file.lst" already in the folder alone; a loop that ran removes it.
TEST(UnpackFiles, AnswersForListsThatUnpackNothing) {
    struct Case {
        const char* fixture;  // nullptr: the test program itself, which has no list
        const char* what;
        bool result;
        bool listRemoved;
    } const cases[] = {
        {"version_only.dll", "only the version line", true, true},
        {nullptr, "no list entry at all", false, false},
        {"empty_list.dll", "a list without a line", false, false},
        {"count_65535.dll", "65,535 files, the first one missing", false, true},
        {"count_65536.dll", "65,536 files: beyond the 16-bit count", false, false},
        {"line_65535.dll", "a line of 65,535 characters naming no entry", false, true},
        {"line_65536.dll", "a line of 65,536 characters: beyond the 16-bit length", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UniqueModule fixture = c.fixture ? LoadFixture(c.fixture) : UniqueModule();
        const HMODULE module = c.fixture ? fixture.Get() : ::GetModuleHandleA(nullptr);
        TempFolder target;
        WriteFileBytes(target / "file.lst", "left by an earlier run\r\n");

        GaugeModel gauge;
        EXPECT_EQ(MyTools::UnpackFiles(target.Path(), gauge, module), c.result);
        EXPECT_EQ(FileExists(target / "file.lst"), !c.listRemoved);
        EXPECT_EQ(FolderContents(target.Path()).size(), c.listRemoved ? 0u : 1u) << "nothing else is written";
    }
}

// A list that does not match its digest is not read at all: a damaged byte could name
// fewer files, or other ones, and still look like a list.
TEST(UnpackFiles, ReadsNoListThatFailsItsDigest) {
    TempFolder copies;
    const std::string damaged = copies / "damaged_list.dll";
    std::string bytes = ReadFileBytes(FixtureModulePath("unpack_fixture.dll"));
    const std::size_t list = bytes.find(ReadFileBytes(FixtureSource("file.lst")));
    ASSERT_NE(list, std::string::npos);
    bytes[list + 12] = '\0';  // inside "file.lst": unchecked, the list would end there
    WriteFileBytes(damaged, bytes);

    for (const std::string& path : {damaged, FixtureModulePath("no_digest.dll")}) {
        SCOPED_TRACE(path);
        const UniqueModule module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module);
        ExpectListRefusedAsDamaged(module.Get());

        TempFolder target;
        GaugeModel gauge;
        EXPECT_FALSE(MyTools::UnpackFiles(target.Path(), gauge, module.Get()));
        EXPECT_TRUE(FolderContents(target.Path()).empty()) << "files were written from an unchecked list";
    }
}

}  // namespace
