// A setup whose own file is damaged, as on a failing USB stick: a flipped bit inside a
// payload entry or the file list, a zero in the list, and the file cut short while the
// setup runs. The install must end in the
// copy failure (or the language-file failure that follows it), never in success, and never
// leave a damaged file behind or crash.
#include "DamagedCopy.h"
#include "InstallFixture.h"
#include "MessageBoxes.h"
#include "support/WineHost.h"

#include <windows.h>

namespace UiDriver {
namespace {

using TestSupport::FileExists;
using TestSupport::ReadFileBytes;
using TestSupport::NativeResult;
using TestSupport::RunNative;
using TestSupport::UnixPath;

enum class Damage { FlipBit, CutWhileRunning };

struct DamageCase {
    const char* name;
    const char* file;  // the list line whose entry is damaged
    Damage damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedSetupTest : public InstallTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        ::CreateDirectoryA((scratch_ / "stick").c_str(), nullptr);
        copy_ = scratch_.Copy(TheOptions().setup, "stick\\SetupPavix.exe");
        const Payload& payload = SetupPayload();
        const Span table = EntrySpan(copy_, DigestEntry());
        const Span damaged = EntrySpan(copy_, EntryOf(GetParam().file).c_str());
        if (GetParam().damage == Damage::FlipBit) {
            FlipBitAt(copy_, damaged.offset + damaged.size / 2);
            written_ = IndexOf(GetParam().file);
        } else {
            // Cut in the middle of the entry: every entry from there on, and the digest
            // table if it lies beyond, can no longer be read.
            cut_ = (damaged.offset + damaged.size / 2) & ~std::size_t{4095};
            written_ = 0;
            while (table.offset + table.size <= cut_ && written_ < payload.files.size()) {
                const Span entry = EntrySpan(copy_, EntryOf(payload.files[written_]).c_str());
                if (entry.offset + entry.size > cut_) break;
                ++written_;
            }
        }
        InstallTest::SetUp();
    }
    std::string SetupUnderTest() const override { return copy_; }

    static std::size_t IndexOf(const std::string& file) {
        const Payload& payload = SetupPayload();
        for (std::size_t i = 0; i < payload.files.size(); ++i) {
            if (Upper(payload.files[i]) == Upper(file)) return i;
        }
        throw DriverError(file + " is not in the list");
    }

    std::string copy_;
    std::size_t cut_ = 0;
    std::size_t written_ = 0;  // files the install writes before it stops
};

TEST_P(DamagedSetupTest, RefusesTheDamagedFileAndReportsTheFailure) {
    const Payload& payload = SetupPayload();
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    if (GetParam().damage == Damage::CutWhileRunning) {
        const NativeResult cut = RunNative({"truncate", "-s", std::to_string(cut_), UnixPath(copy_)});
        ASSERT_EQ(cut.exitCode, 0) << cut.output;
    }
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed)) << "a damaged payload passed as installed";
    // Without both language modules the renames fail too, and their failure is the one named.
    const bool modulesMissing = written_ <= std::max(IndexOf("pavix.nrw"), IndexOf("Nerolt.nrw"));
    ExpectFailedState(modulesMissing ? kLanguageFilesFailed : kCopyFailed, GaugeText(written_, payload.files.size()));
    EXPECT_TRUE(Process().Running());

    // What was written is whole; the damaged file and everything after it are not there.
    for (std::size_t i = 0; i < payload.files.size(); ++i) {
        const std::string& file = payload.files[i];
        if (Upper(file) == "FILE.LST" || Upper(file).ends_with(".NRW")) continue;
        const std::string installed = target + "\\" + file;
        if (i < written_) {
            EXPECT_EQ(ReadFileBytes(installed), ReadFileBytes(payload.folder + "\\" + file)) << file;
        } else {
            EXPECT_FALSE(FileExists(installed)) << file << " was written after the damage";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Media, DamagedSetupTest,
    ::testing::Values(DamageCase{"ProgramBitFlipped", "Pavix.exe", Damage::FlipBit},
                      DamageCase{"LastFileBitFlipped", "Zeltra-64.def", Damage::FlipBit},
                      DamageCase{"CutWhileRunning", "Pavix.exe", Damage::CutWhileRunning}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged file list, as a zeroed page or a flipped bit leaves it. Unchecked, a zero in
// the list's own line cut the list short there: fewer files installed and reported as
// success. Checked, the list is one that cannot be read: the standard error box at
// start-up, then an install over a working one that fails having written nothing, and
// so deletes nothing of the earlier installation either: its Pavix.dll and Nerolt.dll
// would have nothing to replace them.
struct ListDamage {
    const char* name;
    const char* line;  // the list line whose middle byte is damaged
    void (*damage)(const std::string& path, std::size_t offset);
};

void PrintTo(const ListDamage& c, std::ostream* out) { *out << c.name; }

class DamagedListTest : public InstallTest, public ::testing::WithParamInterface<ListDamage> {
protected:
    void SetUp() override {
        copy_ = scratch_.Copy(TheOptions().setup, "SetupPavix.exe");
        const Span line = ListLineSpan(copy_, GetParam().line);
        GetParam().damage(copy_, line.offset + line.size / 2);
        InstallTest::SetUp();
    }
    std::string SetupUnderTest() const override { return copy_; }
    HWND LaunchUnderTest() override {
        process_.emplace(SetupUnderTest());
        HWND box = process_->WaitForMessageBox("Setuppavix");
        if (!box) return nullptr;
        startUpMessage_ = ReadMessageBox(box).text;
        Answer(box, "OK");
        main_ = process_->WaitForWindow(ControlIds::kMainFormClass);
        return main_;
    }

    std::string copy_;
    std::string startUpMessage_;
};

TEST_P(DamagedListTest, IsReportedAtStartUpAndLeavesTheEarlierInstallationAsItWas) {
    EXPECT_EQ(startUpMessage_, "Resource file_lst is damaged.");
    EXPECT_EQ(Lines(Text(MainControl(ControlIds::M1))), WelcomeLines("_____"));

    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    const EarlierInstallation earlier(target);
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::Failed)) << "a damaged list passed as installed";
    // Nothing written, so the renames lack their sources, and theirs is the failure named.
    ExpectFailedState(kLanguageFilesFailed, "0%");
    earlier.ExpectKept();
}

INSTANTIATE_TEST_SUITE_P(
    Media, DamagedListTest,
    ::testing::Values(ListDamage{"ZeroInItsOwnLine", "file.lst", ZeroByteAt},
                      ListDamage{"FirstLineBitFlipped", "Pavix.cnt", FlipBitAt},
                      ListDamage{"VersionBitFlipped", "1.05.001", FlipBitAt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiDriver
