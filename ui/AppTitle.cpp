// The application title rule and the executable path.
#include "AppTitle.h"

#include <windows.h>

namespace ui {

std::string ExePath() {
    // Paths longer than MAX_PATH are possible; grow until the name fits.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ApplicationTitle(const std::string& exePath) {
    const auto separator = exePath.find_last_of("\\/");
    std::string title = separator == std::string::npos ? exePath : exePath.substr(separator + 1);
    title = title.substr(0, title.find('.'));
    if (title.size() > 1) {
        // The first character may be a double-byte one; lower the rest as the code page says.
        const char* rest = ::CharNextA(title.c_str());
        const auto offset = static_cast<std::size_t>(rest - title.c_str());
        ::CharLowerBuffA(title.data() + offset, static_cast<DWORD>(title.size() - offset));
    }
    return title;
}

}  // namespace ui
