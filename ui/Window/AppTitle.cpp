// The application title rule and the executable path.
#include "Window/AppTitle.h"

#include "AnsiText.h"

#include <windows.h>

namespace ui {

std::string ExePath() {
    // Paths longer than room for MAX_PATH characters are possible; grow until the name fits.
    std::string buffer(Base::kPathBytes, '\0');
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
    // Lowered in UTF-16: a character of the code page may take several bytes (UTF-8 has no
    // lead bytes that CharNextA knows), and its lower case may take another number.
    std::wstring wide = Base::Widen(title);
    const std::size_t first = !wide.empty() && IS_HIGH_SURROGATE(wide[0]) ? 2 : 1;
    if (wide.size() <= first) return title;
    ::CharLowerBuffW(wide.data() + first, static_cast<DWORD>(wide.size() - first));
    return Base::Narrow(wide);
}

}  // namespace ui
