// Windows naming rules for the parts of a list line.
#include "NameRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace packer {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// Windows opens the device, not a file, whatever extension follows and in any folder.
std::optional<std::string_view> DeviceName(std::string_view part) {
    std::string_view stem = part.substr(0, part.find('.'));
    // "nul .txt" is the device too: trailing spaces of the stem are dropped before the match.
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    static constexpr std::array<std::string_view, 22> kDevices = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    for (std::string_view device : kDevices) {
        if (EqualsIgnoringCase(stem, device)) return device;
    }
    return std::nullopt;
}

std::optional<std::string> PartProblem(std::string_view part) {
    const std::string quoted = std::string(1, '"').append(part).append(1, '"');
    // Windows folds repeated separators, so "a\\b" would overwrite "a\b".
    if (part.empty()) return "has an empty part between \"\\\" separators; Windows would merge it with its neighbours";
    if (part.find_first_not_of('.') == std::string_view::npos) {
        return "has the part " + quoted + ", made only of dots; Windows would not write it as a name";
    }
    // Windows drops them, so "foo." would overwrite "foo".
    if (part.back() == '.' || part.back() == ' ') {
        return "has the part " + quoted + " ending in \"" + part.back() +
               "\"; Windows drops trailing dots and spaces and would write it under another name";
    }
    if (const auto device = DeviceName(part)) {
        return "has the part " + quoted + ", which Windows opens as the device " + std::string(*device) +
               " instead of a file";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WindowsNameProblem(const std::string& line) {
    if (const auto bad = line.find_first_of("<>\"|?*"); bad != std::string::npos) {
        return std::string("holds the character \"") + line[bad] + "\", which Windows refuses in a name";
    }
    // The setup makes subfolders only at "\", so "sub/x.bin" would never get its folder.
    if (line.find('/') != std::string::npos) return "holds \"/\"; subfolders must be separated by \"\\\"";
    std::string_view rest = line;
    for (;;) {
        const std::size_t cut = rest.find('\\');
        if (auto problem = PartProblem(rest.substr(0, cut))) return problem;
        if (cut == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(cut + 1);
    }
}

}  // namespace packer
