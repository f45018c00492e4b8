// A setup whose own file is damaged, as on a failing USB stick: a flipped bit inside a
// payload entry, and the file cut short while the setup runs. The install must end in the
// copy failure (or the language-file failure that follows it), never in success, and never
// leave a damaged file behind or crash.
#include "InstallFixture.h"
#include "support/WineHost.h"

#include "Handles.h"

#include <windows.h>

namespace UiDriver {
namespace {

using TestSupport::FileExists;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

// The entry of a list line, by the store's rule as seen from outside: space, "-", "." and
// "\" become "_"; and the digest table's entry, the number 1.
std::string EntryOf(std::string line) {
    for (char& c : line) {
        if (c == ' ' || c == '-' || c == '.' || c == '\\') c = '_';
    }
    return line;
}
const char* const kDigestEntry = MAKEINTRESOURCEA(1);

enum class Damage { FlipBit, CutWhileRunning };

struct DamageCase {
    const char* name;
    const char* file;  // the list line whose entry is damaged
    Damage damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Where an entry's bytes lie in the executable's file.
struct Span {
    std::size_t offset;
    std::size_t size;
};

Span EntrySpan(const std::string& exePath, const char* entry) {
    // As a data file the module is the file mapped flat: addresses are file offsets.
    const MyTools::UniqueModule module(::LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) throw DriverError("cannot open " + exePath);
    HRSRC found = ::FindResourceA(module.Get(), entry, MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? ::LoadResource(module.Get(), found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (!data) throw DriverError(exePath + " lacks an entry");
    const auto base = reinterpret_cast<std::uintptr_t>(module.Get()) & ~std::uintptr_t{3};
    return {static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(data) - base), ::SizeofResource(module.Get(), found)};
}

class DamagedSetupTest : public InstallTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        ::CreateDirectoryA((scratch_ / "stick").c_str(), nullptr);
        copy_ = scratch_.Copy(TheOptions().setup, "stick\\SetupPavix.exe");
        const Payload& payload = SetupPayload();
        const Span table = EntrySpan(copy_, kDigestEntry);
        const Span damaged = EntrySpan(copy_, EntryOf(GetParam().file).c_str());
        if (GetParam().damage == Damage::FlipBit) {
            std::string bytes = ReadFileBytes(copy_);
            bytes[damaged.offset + damaged.size / 2] ^= 0x10;
            WriteFileBytes(copy_, bytes);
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

}  // namespace
}  // namespace UiDriver
