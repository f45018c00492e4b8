// Windows' own rules for a list line's names: a line that breaks one would be written
// somewhere other than named, or not at all, while the setup reports success.
#pragma once

#include <optional>
#include <string>

namespace packer {

// Why Windows would not write `line` (a path relative to the target folder, parts split
// on "\") as named; nothing when it would. The text continues a sentence about the line.
std::optional<std::string> WindowsNameProblem(const std::string& line);

}  // namespace packer
