// Checking an entry's bytes against the digest table before they are written anywhere.
// The check reads every byte of the payload once, with the widest vector unit the
// processor has (WidestDigest.h).
#include "DigestTable.h"
#include "Entries.h"
#include "ImageReadGuard.h"
#include "PayloadRules.h"
#include "WidestDigest.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace MyTools {

ImageRange ModuleImage(HMODULE module) noexcept {
    // A module loaded as a data file has its low bits set as a tag.
    const auto* base = reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(module) & ~std::uintptr_t{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return {base, nt->OptionalHeader.SizeOfImage};
}

bool EntryIntact(HMODULE module, const std::string& name, const EntryView& entry) noexcept {
    EntryView table;
    if (!FindEntry(module, MAKEINTRESOURCEA(kDigestEntryId), table)) return false;
    const std::string stored = StoredName(name);
    bool intact = false;
    // Both the table and the entry are image bytes that a failing medium may not deliver.
    auto check = [&] {
        const std::optional<std::uint64_t> expected = FindDigest(std::string_view(table.data, table.size), stored);
        // The digest of PayloadDigest.h, computed with the widest vector unit there is.
        intact = expected && *expected == WidestDigest(entry.data, entry.size);
    };
    const ImageRange image = ModuleImage(module);
    return ReadGuarded(image.begin, image.size, check) && intact;
}

}  // namespace MyTools
