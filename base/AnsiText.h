// The setup's 8-bit strings at the system's edge. Its manifest makes UTF-8 the ANSI code
// page (Windows 10 1903 and later), so a path that Windows holds in MAX_PATH UTF-16
// characters may take three times as many bytes; and GDI's text calls keep to the
// system's code page whatever the process's is, so drawn texts go to them in UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace Base {

// The most bytes one UTF-16 character takes in the ANSI code page (UTF-8).
inline constexpr std::size_t kAnsiBytesPerChar = 3;

// Room for a path of MAX_PATH UTF-16 characters in the ANSI code page.
inline constexpr DWORD kPathBytes = MAX_PATH * kAnsiBytesPerChar;

// The text an ANSI function copies into a buffer, for those that answer the length
// copied, or the size they need (terminator included) when the buffer is too small, or
// 0 on failure: `read(buffer, size)` is tried with room for a path and again with the
// room asked for. Empty on failure.
template <typename Read>
std::string ReadGrowing(Read read) {
    std::string buffer(kPathBytes, '\0');
    // Bounded: a value that grows between two calls (a current directory another thread
    // changes) is given up on rather than chased.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD length = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(length, '\0');
    }
    return {};
}

// The UTF-16 form of a text in the ANSI code page, and back.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace Base
