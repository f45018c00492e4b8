// The stamps of the setup's bench build (bench_setup_stamps.exe): the setup's own objects
// linked with these definitions of its stamp hooks (base/StampHooks.h), which take the
// place of the empty ones, and with GNU ld's `--wrap` for the system calls below, so that
// each call through the setup's import table reaches a timed wrapper here. The spans are
// named in the code, so a renamed function keeps its stamps; the wrapped imports are the
// system's own names (the list is in CMakeLists.txt).
#include "StampWriter.h"

#include "StampHooks.h"

#include <array>
#include <cstddef>
#include <optional>

using namespace BenchStamps;
using Base::StampPoint;

namespace {

// What a span counts as, when its time is one of the report's calls.
std::optional<Call> TimedAs(StampPoint point) noexcept {
    switch (point) {
        case StampPoint::kComApartment: return kComEntered;
        case StampPoint::kFormCreate: return kFormCreated;
        case StampPoint::kPicture: return kPictureDecode;
        case StampPoint::kIcons: return kIconsLoaded;
        case StampPoint::kWriteEntry: return kFileExtracted;
        case StampPoint::kEntryCheck: return kEntryChecked;
        case StampPoint::kFindResource: return kResourceFound;
        case StampPoint::kGuardedRead: return kGuardedRead;
        case StampPoint::kDigest: return kDigest;
        case StampPoint::kMakeFolder: return kFolderMade;
        case StampPoint::kGaugeStep: return kGaugeStep;
        case StampPoint::kProgram:
        case StampPoint::kApplication:
        case StampPoint::kFormShow:
        case StampPoint::kUnpack: break;
    }
    return std::nullopt;
}

struct OpenSpan {
    StampPoint point;
    LONGLONG start;
};
// The spans open now, innermost last; the setup's are a handful deep.
std::array<OpenSpan, 32> g_open;
std::size_t g_depth = 0;

}  // namespace

void SetupStampEnter(StampPoint point) noexcept {
    switch (point) {
        case StampPoint::kProgram: {
            const LONGLONG entry = Now();
            OpenBlock();
            MarkFirst(kEntry, entry);
            break;
        }
        case StampPoint::kUnpack:
            // The calls of an install are the unpack's: those of the way to the window go.
            ClearCalls();
            MarkFirst(kUnpackStarted);
            break;
        case StampPoint::kDigest:
            if (Reached(kUnpackStarted)) MarkFirst(kFirstDigest);
            break;
        default: break;
    }
    if (g_depth < g_open.size()) g_open[g_depth++] = {point, Now()};
}

void SetupStampLeave(StampPoint point) noexcept {
    const LONGLONG end = Now();
    // A fault in a guarded read jumps out past the spans opened inside it, which then
    // never close: they are dropped when a span around them closes.
    std::size_t depth = g_depth;
    while (depth > 0 && g_open[depth - 1].point != point) --depth;
    if (depth == 0) return;
    g_depth = depth - 1;
    if (const std::optional<Call> call = TimedAs(point)) AddCall(*call, end - g_open[g_depth].start);
    switch (point) {
        case StampPoint::kApplication: MarkFirst(kApplicationReady); break;
        case StampPoint::kFormCreate:
            MarkFirst(kMainFormCreated);
            MarkLatest(kFormsCreated);
            break;
        case StampPoint::kFormShow: MarkFirst(kMainFormShown); break;
        case StampPoint::kPicture: MarkFirst(kPictureDecoded); break;
        case StampPoint::kUnpack: MarkLatest(kUnpackEnded); break;
        default: break;
    }
}

// System calls, through the setup's own import table (calls that the system's libraries
// make among themselves do not pass here): each timed as one call of `call`, with `before`
// and `after` run around it when given.
template <typename Function>
struct Import;
template <typename Result, typename... Args>
struct Import<Result (*)(Args...)> {
    template <Result (*&real)(Args...), Call call, void (*before)() noexcept = nullptr,
              void (*after)() noexcept = nullptr>
    static Result WINAPI Timed(Args... args) {
        if constexpr (before != nullptr) before();
        Result result;
        {
            TimedCall timed(call);
            result = real(args...);
        }
        if constexpr (after != nullptr) after();
        return result;
    }
};

// `name`'s import wrapped in Timed<...>, given the import's own pointer.
#define TIMED_IMPORT(name, ...)                                                                \
    extern "C" {                                                                               \
    extern decltype(&::name) __real___imp_##name;                                              \
    decltype(&::name) __wrap___imp_##name = &Import<decltype(&::name)>::Timed<__real___imp_##name, __VA_ARGS__>; \
    }

void MarkLastWrite() noexcept { MarkLatest(kLastWrite); }

// The way to the first window. The first picture is complete when, after the main form
// shows, no window waits to be painted: asked where painting may have ended (a redraw, the
// message loop, whose waits are not timed) and where other work begins (a window made).
extern "C" {
extern decltype(&::GetMessageA) __real___imp_GetMessageA;
static BOOL WINAPI WatchedGetMessage(LPMSG message, HWND window, UINT first, UINT last) {
    MarkIfPainted();
    return __real___imp_GetMessageA(message, window, first, last);
}
decltype(&::GetMessageA) __wrap___imp_GetMessageA = &WatchedGetMessage;
}

TIMED_IMPORT(CreateWindowExA, kWindowMade, &MarkIfPainted)
TIMED_IMPORT(ShowWindow, kWindowShown)
TIMED_IMPORT(CreateFontA, kFontMade)
TIMED_IMPORT(SetActiveWindow, kActivated)
TIMED_IMPORT(SetForegroundWindow, kActivated)
TIMED_IMPORT(SetFocus, kActivated)
TIMED_IMPORT(LoadImageA, kImageLoaded)

// The per-file path of the install, and the gauge it moves.
TIMED_IMPORT(CreateFileA, kFileCreated)
TIMED_IMPORT(WriteFile, kFileWritten, nullptr, &MarkLastWrite)
TIMED_IMPORT(CloseHandle, kHandleClosed)
TIMED_IMPORT(AddVectoredExceptionHandler, kHandlerChanged)
TIMED_IMPORT(RemoveVectoredExceptionHandler, kHandlerChanged)
TIMED_IMPORT(SetWindowTextA, kWindowText)
TIMED_IMPORT(RedrawWindow, kRedrawn, nullptr, &MarkIfPainted)
