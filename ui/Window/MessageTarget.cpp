// The one window procedure of our window classes.
#include "Window/MessageTarget.h"

#include "Imaging/Icons.h"

#include "PlatformError.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

namespace {

EscapedExceptionReporter reporter = nullptr;

}  // namespace

EscapedExceptionReporter SetEscapedExceptionReporter(EscapedExceptionReporter next) noexcept {
    return std::exchange(reporter, next);
}

void ReportEscapedException() noexcept {
    if (reporter) reporter();
}

LRESULT CALLBACK DispatchThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* target = static_cast<MessageTarget*>(create->lpCreateParams);
        if (target) {
            target->SetHandle(window);
            target->bound_ = true;
            ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
        }
    }
    auto* target = reinterpret_cast<MessageTarget*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!target) return ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        target->Detach();
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return target->HandleMessage(message, wParam, lParam);
    } catch (...) {
        ReportEscapedException();
        return 0;
    }
}

namespace {

void RegisterOnce(const char* className, const WindowIcons* icons) {
    static std::vector<std::string> registered;
    if (std::find(registered.begin(), registered.end(), className) != registered.end()) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DispatchThunk;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    wc.lpszClassName = className;
    if (icons) {
        wc.hIcon = icons->Big();
        wc.hIconSm = icons->Small();
    }
    if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Base::RaiseLastError("RegisterClassExA");
    }
    registered.emplace_back(className);
}

}  // namespace

MessageTarget::~MessageTarget() { Detach(); }

MessageTarget* MessageTarget::Of(HWND window) noexcept {
    if (!window) return nullptr;
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) != DispatchThunk) return nullptr;
    return reinterpret_cast<MessageTarget*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND MessageTarget::CreateBoundWindow(const char* className, DWORD exStyle, DWORD style, int x, int y,
                                      int width, int height, HWND parent, HMENU menuOrId,
                                      const std::string& text, const WindowIcons* classIcons) {
    RegisterOnce(className, classIcons);
    HWND window = ::CreateWindowExA(exStyle, className, text.c_str(), style, x, y, width, height, parent,
                                    menuOrId, ::GetModuleHandleA(nullptr), this);
    if (!window) Base::RaiseLastError("CreateWindowExA");
    if (classIcons && reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICON)) != classIcons->Big()) {
        // The class was first registered with other icons or none (another object of it):
        // it takes these, which every window of one class shows alike.
        ::SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(classIcons->Big()));
        ::SetClassLongPtrA(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(classIcons->Small()));
    }
    return window;
}

LRESULT MessageTarget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT MessageTarget::Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return ::DefWindowProcA(Handle(), message, wParam, lParam);
}

void MessageTarget::Detach() noexcept {
    HWND window = Handle();
    if (bound_ && window && reinterpret_cast<MessageTarget*>(::GetWindowLongPtrA(window, GWLP_USERDATA)) == this) {
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    bound_ = false;
    SetHandle(nullptr);
}

void WindowOwner::DestroyWindow() noexcept {
    HWND window = Handle();
    Detach();
    if (window) ::DestroyWindow(window);
}

}  // namespace ui
