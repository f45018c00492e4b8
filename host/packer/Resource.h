// One resource to be placed in the executable: its type, name and language, and where
// its bytes come from (a payload file streamed from disk, or bytes already in memory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packer {

// A resource type or name: a numeric id or an (upper-case) string.
struct ResId {
    bool isNumber = false;
    std::uint16_t number = 0;
    std::u16string name;

    static ResId Number(std::uint16_t n) { return {true, n, {}}; }
    static ResId Name(const std::string& ascii) { return {false, 0, std::u16string(ascii.begin(), ascii.end())}; }
    std::string Describe() const;
    bool operator==(const ResId&) const = default;
};

// Directory order: names before ids; names by their UTF-16 code units, ids ascending.
bool operator<(const ResId& a, const ResId& b);

struct Resource {
    ResId type;
    ResId name;
    std::uint16_t language = 0;
    std::uint32_t size = 0;
    std::filesystem::path file;     // streamed from here when not empty
    std::vector<char> bytes;        // otherwise these
    std::uint32_t codePage = 0;
};

inline constexpr std::uint16_t kRtRcData = 10;
inline constexpr std::uint16_t kPolish = 1045;

}  // namespace packer
