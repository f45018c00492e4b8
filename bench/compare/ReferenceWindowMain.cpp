// The reference for time to first window: a bare Win32 window with a progress bar, no
// payload, no picture, nothing read before it shows. Built with BENCH_STAMPS, it stamps
// the moments of its way to the first painted window that it shares with the setup
// (StampBlock.h); the plain build has no stamps at all.
#include <windows.h>
#include <commctrl.h>

#ifdef BENCH_STAMPS
#include "StampWriter.h"

namespace {

void StampEntry() noexcept {
    const LONGLONG entry = BenchStamps::Now();
    BenchStamps::OpenBlock();
    BenchStamps::MarkFirst(BenchStamps::kEntry, entry);
}

// As the setup's stamps have it: the first picture is complete when, after the show, no
// window waits to be painted.
void StampIfPainted() noexcept { BenchStamps::MarkIfPainted(); }

}  // namespace

#define STAMP(moment) BenchStamps::MarkFirst(BenchStamps::moment)
#else
#define StampEntry()
#define StampIfPainted()
#define STAMP(moment)
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    StampEntry();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BenchReferenceWindow";
    if (!::RegisterClassA(&windowClass)) return 1;
    HWND window = ::CreateWindowExA(0, windowClass.lpszClassName, "Reference", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 561, 345, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    HWND bar = ::CreateWindowExA(0, PROGRESS_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, 219, 214, 334, 22, window,
                                 nullptr, instance, nullptr);
    ::SendMessageA(bar, PBM_SETPOS, 40, 0);
    STAMP(kMainFormCreated);
    ::ShowWindow(window, show);
    STAMP(kMainFormShown);
    ::UpdateWindow(window);
    MSG message;
    for (;;) {
        StampIfPainted();
        if (::GetMessageA(&message, nullptr, 0, 0) <= 0) break;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
