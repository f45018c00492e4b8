// The digest check against damage to the digest table itself: a stored digest that differs
// from the entry's in any of its 64 bits refuses the entry, whatever its bytes are.
#include "MyTools.h"

#include "DamagedList.h"
#include "DigestTable.h"
#include "Entries.h"
#include "Handles.h"
#include "WidestDigest.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using TestSupport::TempFolder;
using TestSupport::FileExists;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

TEST(DigestCheck, RefusesAStoredDigestThatDiffersInAnyHalf) {
    const std::string bytes = "the entry's bytes";
    const MyTools::EntryView entry{bytes.data(), static_cast<DWORD>(bytes.size())};
    const std::uint64_t digest = MyTools::WidestDigest(bytes.data(), bytes.size());
    struct Case {
        const char* what;
        std::uint64_t stored;
        bool intact;
    } const cases[] = {
        {"the entry's own digest", digest, true},
        {"the lowest bit of the upper half", digest ^ (std::uint64_t{1} << 32), false},
        {"the top bit", digest ^ (std::uint64_t{1} << 63), false},
        {"the whole upper half", digest ^ 0xFFFFFFFF00000000u, false},
        {"the lowest bit", digest ^ 1u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = Payload::WriteDigestTable({{"SOME_ENTRY", c.stored}});
        const MyTools::EntryView digests{table.data(), static_cast<DWORD>(table.size())};
        EXPECT_EQ(MyTools::EntryIntact(digests, "some_entry", entry), c.intact);
    }
}

// The stored digest of `storedName` in `table` with bit 32 flipped in `image`, a copy of
// the file that holds the table: the low half stays the entry's own.
void FlipUpperHalf(std::string& image, std::string_view table, const char* storedName) {
    const std::optional<std::uint64_t> digest = Payload::FindDigest(table, storedName);
    ASSERT_TRUE(digest) << storedName;
    char raw[sizeof *digest];
    std::memcpy(raw, &*digest, sizeof raw);
    const std::size_t at = image.find(std::string_view(raw, sizeof raw));
    ASSERT_NE(at, std::string::npos) << storedName;
    ASSERT_EQ(image.find(std::string_view(raw, sizeof raw), at + 1), std::string::npos) << storedName;
    image[at + 4] = static_cast<char>(image[at + 4] ^ 1);
}

// A copy of this test program whose digest table is damaged for the list and one file
// entry, and only in their digests' upper halves.
TEST(DigestCheck, AnUpperHalfDamagedInTheTableRefusesTheEntryAndTheList) {
    const MyTools::EntryView table = MyTools::DigestTable(MyTools::OwnModule());
    ASSERT_GT(table.size, 0u);
    char self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string image = ReadFileBytes(std::string(self, length));
    const std::string_view tableBytes(table.data, table.size);
    for (const char* stored : {"FILE_LST", "MIXEDCASE_DAT"}) FlipUpperHalf(image, tableBytes, stored);
    if (HasFatalFailure()) return;

    TempFolder copies;
    const std::string copy = copies / "damaged_table.exe";
    WriteFileBytes(copy, image);
    const Base::UniqueModule module(
        ::LoadLibraryExA(copy.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);

    ExpectListRefusedAsDamaged(module.Get());

    TempFolder target;
    const std::string folder = target.Path() + "\\";
    EXPECT_FALSE(MyTools::ExtractResFile(module.Get(), folder, "MIXEDCASE_DAT", "MixedCase.Dat"));
    EXPECT_FALSE(FileExists(target / "MixedCase.Dat"));
    // The rest of the table is whole: an entry whose digest was left alone is written.
    EXPECT_TRUE(MyTools::ExtractResFile(module.Get(), folder, "SUB_DATA_BIN", "sub\\data.bin"));
}

}  // namespace
