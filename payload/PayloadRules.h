// The payload store's names and limits, shared by the setup (which reads its entries) and
// the packer (which checks a file list and stores the entries), so that both agree.
#pragma once

// kListFile, with the install's other file rules (made from install_rules.txt).
#include "InstallRules.h"

#include <cstddef>
#include <string>

namespace Payload {

// The file count and a list line's length are counted in 16 bits.
inline constexpr std::size_t kMaxFiles = 65535;
inline constexpr std::size_t kMaxLineLength = 65535;

// The file list's entry, as the setup asks for it (lookup ignores case; errors name it so).
inline constexpr const char* kListEntry = "file_lst";
// The file list's own name, kListFile, comes with the install's rules: a list line of that
// name maps to kListEntry.

// The digest table's entry: a number, which no list line can name (the packer refuses
// lines beginning with "#"), and which takes none of the 65,535 places for names.
inline constexpr unsigned short kDigestEntryId = 1;

// The entry name of a list line: space, "-", "." and "\" become "_"; nothing else changes.
inline std::string EntryName(std::string line) {
    for (char& c : line) {
        if (c == ' ' || c == '-' || c == '.' || c == '\\') c = '_';
    }
    return line;
}

// An entry name as the build stores it, and as the digest table knows it: ASCII upper case.
inline std::string StoredName(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

}  // namespace Payload
