// Reading and driving another process's windows with bounded messages and real input.
#include "RemoteWindow.h"

#include "Wait.h"

#include <sstream>

namespace UiDriver {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

RECT WindowRect(HWND window) {
    RECT rect{};
    if (!::GetWindowRect(window, &rect)) throw DriverError("GetWindowRect failed: window gone");
    return rect;
}

Place ToPlace(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void SendInputs(std::vector<INPUT> inputs) {
    if (::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw DriverError("SendInput failed");
}

}  // namespace

std::string ToString(const Place& place) {
    std::ostringstream out;
    out << place.left << ", " << place.top << ", " << place.width << " x " << place.height;
    return out.str();
}

std::string ClassName(HWND window) {
    char name[256] = {};
    return ::GetClassNameA(window, name, sizeof name) ? name : "";
}

std::string Text(HWND window) {
    const auto length = Send(window, WM_GETTEXTLENGTH);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const auto copied = Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::vector<HWND> TopWindows(DWORD processId, const std::string& className) {
    std::vector<HWND> found;
    for (HWND window = ::FindWindowExA(nullptr, nullptr, className.c_str(), nullptr); window;
         window = ::FindWindowExA(nullptr, window, className.c_str(), nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId) found.push_back(window);
    }
    return found;
}

bool ShowsOnScreen(HWND window) {
    RECT rect{};
    return ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) && !::IsRectEmpty(&rect);
}

HWND ShownThreadWindow(DWORD threadId) {
    HWND found = nullptr;
    ::EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM param) -> BOOL {
            if (!ShowsOnScreen(window)) return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND Control(HWND parent, int id) {
    if (HWND direct = ::GetDlgItem(parent, id)) return direct;
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(child) != s->id) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ParentOf(HWND window) {
    return (Style(window) & WS_CHILD) ? ::GetParent(window) : nullptr;
}

Place PlaceInParent(HWND window) {
    RECT rect = WindowRect(window);
    if (HWND parent = ParentOf(window))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return ToPlace(rect);
}

Place ClientPlaceOnScreen(HWND window) {
    RECT rect{};
    if (!::GetClientRect(window, &rect)) throw DriverError("GetClientRect failed: window gone");
    ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return ToPlace(rect);
}

Place WindowPlaceOnScreen(HWND window) { return ToPlace(WindowRect(window)); }

LONG_PTR Style(HWND window) { return ::GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ExStyle(HWND window) { return ::GetWindowLongPtrA(window, GWL_EXSTYLE); }
bool IsShown(HWND window) { return (Style(window) & WS_VISIBLE) != 0; }
bool IsEnabled(HWND window) { return ::IsWindowEnabled(window) != FALSE; }

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               kSendTimeoutMs, &result)) {
        std::ostringstream out;
        out << "window " << window << " did not answer message 0x" << std::hex << message;
        throw DriverError(out.str());
    }
    return static_cast<LRESULT>(result);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!::PostMessageA(window, message, wParam, lParam)) throw DriverError("PostMessage failed: window gone");
}

void Click(HWND button) { Post(button, BM_CLICK); }

void MouseClick(HWND window) {
    HWND top = ::GetAncestor(window, GA_ROOT);
    ::SetForegroundWindow(top);
    const Place place = WindowPlaceOnScreen(window);
    // Absolute mouse coordinates run from 0 to 65535 across the primary screen.
    const int screenW = ::GetSystemMetrics(SM_CXSCREEN), screenH = ::GetSystemMetrics(SM_CYSCREEN);
    const int x = place.left + place.width / 2, y = place.top + place.height / 2;
    INPUT move{}, down{}, up{};
    move.type = down.type = up.type = INPUT_MOUSE;
    move.mi.dx = (x * 65535 + screenW / 2) / (screenW - 1);
    move.mi.dy = (y * 65535 + screenH / 2) / (screenH - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInputs({move, down, up});
}

void PressKey(HWND topLevel, WORD virtualKey) {
    ::SetForegroundWindow(topLevel);
    if (!WaitUntil([&] { return ::GetForegroundWindow() == topLevel; }))
        throw DriverError("window did not come to the foreground");
    INPUT down{}, up{};
    down.type = up.type = INPUT_KEYBOARD;
    down.ki.wVk = up.ki.wVk = virtualKey;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInputs({down, up});
}

void CloseBox(HWND topLevel) { Post(topLevel, WM_SYSCOMMAND, SC_CLOSE); }

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

void Settle(HWND window) { Send(window, WM_NULL); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace UiDriver
