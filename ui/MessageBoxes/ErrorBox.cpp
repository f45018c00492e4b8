// Building and showing the text of the standard error box.
#include "MessageBoxes/ErrorBox.h"

#include "PlatformError.h"

#include <new>

namespace ui {

std::string ErrorBoxText(const std::string& message) {
    // Compared as unsigned bytes, so that accented letters of the code page count as letters.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
        return message + ".";
    }
    return message;
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Base::PlatformError& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void ShowErrorBox(HWND owner, const std::string& title, const std::string& message) noexcept {
    try {
        const std::string text = ErrorBoxText(message);
        ::MessageBoxA(owner, text.c_str(), title.c_str(), MB_ICONSTOP | MB_OK);
    } catch (...) {
        ::MessageBoxA(owner, message.c_str(), title.c_str(), MB_ICONSTOP | MB_OK);
    }
}

}  // namespace ui
