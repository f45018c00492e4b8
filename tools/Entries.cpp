// Finding payload entries in a module, checking an entry's bytes against the digest table
// before they are used or written anywhere, and copying an entry out checked. The check
// reads every byte of the entry once, with the widest vector unit the processor has
// (WidestDigest.h). Every read of the image runs under the fault guard, limited to the
// bytes it reads.
#include "Entries.h"

#include "DigestTable.h"
#include "ImageReadGuard.h"
#include "PayloadRules.h"
#include "PlatformError.h"
#include "ResourceBytes.h"
#include "StampHooks.h"
#include "WidestDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace MyTools {

namespace {

// The digest the build stored for entry `name` in `table`; nothing when the table has no
// digest for the entry or could not be read.
std::optional<std::uint64_t> StoredDigest(const EntryView& table, const std::string& name) noexcept {
    std::string stored;
    try {
        stored = Payload::StoredName(name);
    } catch (...) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> digest;
    auto find = [&]() noexcept { digest = Payload::FindDigest(std::string_view(table.data, table.size), stored); };
    if (!ReadGuarded(table.data, table.size, find)) return std::nullopt;
    return digest;
}

// Brings the entry's pages in from the image's medium a piece at a time, with the work's
// sign of life after each: the digest's one pass over a large entry on a slow medium (a
// network share, a slow stick) would otherwise hold the thread for seconds. False when a
// page could not be read.
bool BroughtIn(const EntryView& entry, const Base::GaugeModel& progress) noexcept {
    constexpr DWORD kPage = 4096;  // the smallest page of any Windows
    for (DWORD offset = 0; offset < entry.size; offset += kPieceSize) {
        const char* piece = entry.data + offset;
        const DWORD length = std::min(kPieceSize, entry.size - offset);
        auto touch = [piece, length]() noexcept {
            for (DWORD at = 0; at < length; at += kPage) static_cast<void>(*static_cast<const volatile char*>(piece + at));
        };
        if (!ReadGuarded(piece, length, touch)) return false;
        progress.StillWorking();
    }
    return true;
}

}  // namespace

bool FindEntry(HMODULE module, const char* name, EntryView& view) noexcept {
    return Base::FindResourceBytes(module, name, RT_RCDATA, view.data, view.size);
}

EntryView DigestTable(HMODULE module) noexcept {
    EntryView table;
    if (!FindEntry(module, MAKEINTRESOURCEA(Payload::kDigestEntryId), table)) return {};
    return table;
}

bool EntryIntact(const EntryView& digests, const std::string& name, const EntryView& entry,
                 const Base::GaugeModel* progress) noexcept {
    const Base::StampSpan stamp(Base::StampPoint::kEntryCheck);
    const std::optional<std::uint64_t> expected = StoredDigest(digests, name);
    if (!expected) return false;
    if (progress && entry.size > kPieceSize && !BroughtIn(entry, *progress)) return false;
    std::uint64_t actual = 0;
    auto digest = [&]() noexcept { actual = WidestDigest(entry.data, entry.size); };
    return ReadGuarded(entry.data, entry.size, digest) && actual == *expected;
}

std::string CheckedEntryCopy(HMODULE module, const std::string& name) {
    EntryView view;
    if (!FindEntry(module, name.c_str(), view)) throw Base::PlatformError("Resource " + name + " not found");
    // Copied out under the guard first: the entry's pages may be on a medium that failed.
    std::string copy(view.size, '\0');
    auto read = [&]() noexcept { std::memcpy(copy.data(), view.data, view.size); };
    if (!ReadGuarded(view.data, view.size, read)) throw Base::PlatformError(Base::Win32ErrorText(ERROR_SWAPERROR));
    if (!EntryIntact(DigestTable(module), name, EntryView{copy.data(), view.size})) {
        throw Base::PlatformError("Resource " + name + " is damaged");
    }
    return copy;
}

}  // namespace MyTools
