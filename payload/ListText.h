// Splitting the file list's text into lines. Shared by the setup (reading its list) and
// the packer (checking a list at build time), so that both read a list the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Payload {

// Lines end at CR LF, a bare CR or a bare LF (so LF CR ends one line and adds an empty
// one); empty middle lines stay; a final terminator adds no empty line; a zero byte
// ends the text.
inline std::vector<std::string> SplitLines(const char* data, std::size_t size) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < size && data[i] != '\0') {
        const std::size_t start = i;
        while (i < size && data[i] != '\0' && data[i] != '\r' && data[i] != '\n') ++i;
        lines.emplace_back(data + start, i - start);
        if (i >= size || data[i] == '\0') break;
        if (data[i++] == '\r' && i < size && data[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace Payload
