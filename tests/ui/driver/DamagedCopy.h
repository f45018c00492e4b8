// Copies of the setup damaged as a failing medium damages them: where an entry's bytes lie
// in the executable's file, and a byte there changed.
#pragma once

#include <cstddef>
#include <string>

namespace UiDriver {

// Where an entry's bytes lie in the executable's file.
struct Span {
    std::size_t offset;
    std::size_t size;
};

// The entry of a list line, by the store's rule as seen from outside: space, "-", "." and
// "\" become "_".
std::string EntryOf(std::string line);
// The digest table's entry, the number 1.
const char* DigestEntry();

Span EntrySpan(const std::string& exePath, const char* entry);
// The bytes of `line` inside the file list of the executable.
Span ListLineSpan(const std::string& exePath, const std::string& line);

// Flips one bit of, or writes a zero to, the byte at `offset` of the file.
void FlipBitAt(const std::string& path, std::size_t offset);
void ZeroByteAt(const std::string& path, std::size_t offset);

}  // namespace UiDriver
