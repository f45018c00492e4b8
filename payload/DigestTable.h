// The payload's digest table: one XXH3 digest for each payload entry, stored by the packer
// as one more entry and checked by the setup before it writes a file. It guards against
// damaged media, not against an attacker; the signature of the executable does that.
//
// Layout, little-endian: the magic "PXD1", a 32-bit count, then `count` records of
// {64-bit digest, 32-bit name offset, 32-bit name length} sorted by name, then the names
// (stored upper case, no terminators), offsets counted from the table's start.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Payload {

namespace digest_table {

inline constexpr char kMagic[4] = {'P', 'X', 'D', '1'};
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kRecordSize = 16;

template <typename T>
T Read(std::string_view table, std::size_t offset) noexcept {
    T value;
    std::memcpy(&value, table.data() + offset, sizeof value);
    return value;
}

template <typename T>
void Append(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace digest_table

// Builds the table from (stored entry name, digest) pairs; names must be unique.
inline std::string WriteDigestTable(std::vector<std::pair<std::string, std::uint64_t>> digests) {
    using namespace digest_table;
    std::ranges::sort(digests);
    std::string table(kMagic, sizeof kMagic);
    Append(table, static_cast<std::uint32_t>(digests.size()));
    std::size_t nameOffset = kHeaderSize + kRecordSize * digests.size();
    for (const auto& [name, digest] : digests) {
        if (nameOffset + name.size() > 0xFFFFFFFF) throw std::length_error("digest table over 4 GB");
        Append(table, digest);
        Append(table, static_cast<std::uint32_t>(nameOffset));
        Append(table, static_cast<std::uint32_t>(name.size()));
        nameOffset += name.size();
    }
    for (const auto& entry : digests) table += entry.first;
    return table;
}

// The digest stored for `storedName`, or nothing when the table has none or is malformed.
// Reads only inside `table`, whatever its bytes say.
inline std::optional<std::uint64_t> FindDigest(std::string_view table, std::string_view storedName) noexcept {
    using namespace digest_table;
    if (table.size() < kHeaderSize || std::memcmp(table.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    const std::uint32_t count = Read<std::uint32_t>(table, 4);
    if (count > (table.size() - kHeaderSize) / kRecordSize) return std::nullopt;
    const auto nameAt = [&](std::size_t i) -> std::optional<std::string_view> {
        const std::size_t record = kHeaderSize + kRecordSize * i;
        const std::uint32_t offset = Read<std::uint32_t>(table, record + 8);
        const std::uint32_t length = Read<std::uint32_t>(table, record + 12);
        if (offset > table.size() || length > table.size() - offset) return std::nullopt;
        return table.substr(offset, length);
    };
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const auto name = nameAt(middle);
        if (!name) return std::nullopt;
        const int order = name->compare(storedName);
        if (order == 0) return Read<std::uint64_t>(table, kHeaderSize + kRecordSize * middle);
        if (order < 0) low = middle + 1;
        else high = middle;
    }
    return std::nullopt;
}

}  // namespace Payload
