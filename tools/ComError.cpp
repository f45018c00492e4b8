// The texts of failed COM calls.
#include "ComError.h"

#include "PlatformError.h"

#include <cstdio>

namespace MyTools {

std::string OleErrorText(HRESULT hr) {
    char buffer[512];
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, static_cast<DWORD>(hr), 0, buffer, sizeof buffer, nullptr);
    // System texts end in a line break, which has no place in an error box's message.
    while (length > 0 && static_cast<unsigned char>(buffer[length - 1]) <= ' ') --length;
    if (length > 0) return std::string(buffer, length);
    std::snprintf(buffer, sizeof buffer, "OLE error %.8lx", static_cast<unsigned long>(hr));
    return buffer;
}

void OleCheck(HRESULT hr) {
    if (FAILED(hr)) throw PlatformError(OleErrorText(hr));
}

}  // namespace MyTools
