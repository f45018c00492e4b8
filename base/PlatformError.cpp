// The texts of failed platform calls.
#include "PlatformError.h"

#include "AnsiText.h"

namespace Base {

namespace {

// A Win32 code in decimal. Formatted as unsigned int (DWORD's width on Windows), the type
// whose digits the gauge's percentage already uses: each integer type brings the library's
// conversion code and table of its own.
std::string CodeText(DWORD code) { return std::to_string(static_cast<unsigned>(code)); }

}  // namespace

std::string SystemErrorText(DWORD code) {
    // Room for 512 characters in UTF-8.
    char buffer[512 * kAnsiBytesPerChar];
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                    buffer, sizeof buffer, nullptr);
    // System texts end in a line break, which has no place in an error box's message.
    while (length > 0 && static_cast<unsigned char>(buffer[length - 1]) <= ' ') --length;
    return std::string(buffer, length);
}

std::string Win32ErrorText(DWORD code) {
    std::string text = SystemErrorText(code);
    return text.empty() ? "error " + CodeText(code) : text;
}

void RaiseLastError(const char* api) {
    const DWORD code = ::GetLastError();
    std::string text = SystemErrorText(code);
    if (text.empty()) text = "unknown error";
    throw PlatformError(std::string(api) + " failed: " + text + " (error " + CodeText(code) + ")");
}

void RaiseGdiFailure(const char* api) { throw PlatformError(std::string(api) + " failed: no GDI object could be made"); }

}  // namespace Base
