// The texts of failed COM calls.
#include "ComError.h"

#include "PlatformError.h"

#include <cstdio>

namespace MyTools {

std::string OleErrorText(HRESULT hr) {
    std::string text = SystemErrorText(static_cast<DWORD>(hr));
    if (!text.empty()) return text;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "OLE error %.8lx", static_cast<unsigned long>(hr));
    return buffer;
}

void OleCheck(HRESULT hr) {
    if (FAILED(hr)) throw PlatformError(OleErrorText(hr));
}

}  // namespace MyTools
