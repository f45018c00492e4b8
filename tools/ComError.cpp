// The texts of failed COM calls.
#include "ComError.h"

#include "PlatformError.h"

#include <charconv>

namespace MyTools {

std::string OleErrorText(HRESULT hr) {
    std::string text = Base::SystemErrorText(static_cast<DWORD>(hr));
    if (!text.empty()) return text;
    // Eight hexadecimal digits, by hand rather than with snprintf: mingw's printf family
    // would add about 23 KB to the image for this one line.
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(hr), 16).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    return "OLE error " + std::string(sizeof digits - count, '0') + std::string(digits, count);
}

void OleCheck(HRESULT hr, const char* api) {
    if (!FAILED(hr)) return;
    throw Base::PlatformError(api ? std::string(api) + " failed: " + OleErrorText(hr) : OleErrorText(hr));
}

}  // namespace MyTools
