// The stamps of the setup's bench build (bench_setup_stamps.exe): the setup's own objects,
// linked with `--wrap` for the functions below, so that each call reaches the wrapper
// here, which stamps and calls the original (`__real_` + its name). The setup's sources
// and SetupPavix.exe stay as they are; the list of wrapped names is in CMakeLists.txt.
// A wrapped name that the code no longer has leaves its `__real_` symbol undefined, so the
// link fails rather than stamp nothing. Member functions are wrapped as free functions
// that take the object first, as the calling convention passes it.
#include "StampWriter.h"

#include "Imaging/Icons.h"
#include "Imaging/Jpeg.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Base {
class ComApartment;
class GaugeModel;
}  // namespace Base
namespace MyTools {
struct EntryView;
}  // namespace MyTools
namespace ui {
class Application;
class Form;
}  // namespace ui

using namespace BenchStamps;

// The program entry, the application object and the forms: the way to the first window.
extern "C" int WINAPI __real_WinMain(HINSTANCE, HINSTANCE, LPSTR, int);
extern "C" int WINAPI __wrap_WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
    const LONGLONG entry = Now();
    OpenBlock();
    MarkFirst(kEntry, entry);
    return __real_WinMain(instance, previous, line, show);
}

void RealApplication(ui::Application* self, int icon) asm("__real__ZN2ui11ApplicationC1Ei");
void WrapApplication(ui::Application* self, int icon) asm("__wrap__ZN2ui11ApplicationC1Ei");
void WrapApplication(ui::Application* self, int icon) {
    RealApplication(self, icon);
    MarkFirst(kApplicationReady);
}

void RealComApartment(Base::ComApartment* self) asm("__real__ZN4Base12ComApartmentC1Ev");
void WrapComApartment(Base::ComApartment* self) asm("__wrap__ZN4Base12ComApartmentC1Ev");
void WrapComApartment(Base::ComApartment* self) {
    TimedCall timed(kComEntered);
    RealComApartment(self);
}

void RealCreateHandle(ui::Form* self, HWND owner) asm("__real__ZN2ui4Form12CreateHandleEP6HWND__");
void WrapCreateHandle(ui::Form* self, HWND owner) asm("__wrap__ZN2ui4Form12CreateHandleEP6HWND__");
void WrapCreateHandle(ui::Form* self, HWND owner) {
    {
        TimedCall timed(kFormCreated);
        RealCreateHandle(self, owner);
    }
    MarkFirst(kMainFormCreated);
    MarkLatest(kFormsCreated);
}

void RealShow(ui::Form* self) asm("__real__ZN2ui4Form4ShowEv");
void WrapShow(ui::Form* self) asm("__wrap__ZN2ui4Form4ShowEv");
void WrapShow(ui::Form* self) {
    RealShow(self);
    MarkFirst(kMainFormShown);
}

ui::DecodedPicture RealLoadJpeg(HMODULE, const char*, int) asm("__real__ZN2ui16LoadJpegResourceEP11HINSTANCE__PKci");
ui::DecodedPicture WrapLoadJpeg(HMODULE, const char*, int) asm("__wrap__ZN2ui16LoadJpegResourceEP11HINSTANCE__PKci");
ui::DecodedPicture WrapLoadJpeg(HMODULE module, const char* type, int id) {
    ui::DecodedPicture picture = [&] {
        TimedCall timed(kPictureDecode);
        return RealLoadJpeg(module, type, id);
    }();
    MarkFirst(kPictureDecoded);
    return picture;
}

// A window class's icons (loaded on first use), and a form's own on a monitor of another DPI.
const ui::WindowIcons& RealClassIcons(int) asm("__real__ZN2ui10ClassIconsEi");
const ui::WindowIcons& WrapClassIcons(int) asm("__wrap__ZN2ui10ClassIconsEi");
const ui::WindowIcons& WrapClassIcons(int id) {
    TimedCall timed(kIconsLoaded);
    return RealClassIcons(id);
}

ui::WindowIcons RealIcons(HMODULE, int, int) asm("__real__ZN2ui11WindowIcons4LoadEP11HINSTANCE__ii");
ui::WindowIcons WrapIcons(HMODULE, int, int) asm("__wrap__ZN2ui11WindowIcons4LoadEP11HINSTANCE__ii");
ui::WindowIcons WrapIcons(HMODULE module, int id, int dpi) {
    TimedCall timed(kIconsLoaded);
    return RealIcons(module, id, dpi);
}

// The install: the unpack and what it does per file.
bool RealUnpack(const std::string&, Base::GaugeModel&, HMODULE) noexcept asm(
    "__real__ZN7MyTools11UnpackFilesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERN4Base10GaugeModelEP11HINSTANCE__");
bool WrapUnpack(const std::string&, Base::GaugeModel&, HMODULE) noexcept asm(
    "__wrap__ZN7MyTools11UnpackFilesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERN4Base10GaugeModelEP11HINSTANCE__");
bool WrapUnpack(const std::string& folder, Base::GaugeModel& gauge, HMODULE module) noexcept {
    // The calls of an install are the unpack's: those of the way to the window go.
    ClearCalls();
    MarkFirst(kUnpackStarted);
    const bool done = RealUnpack(folder, gauge, module);
    MarkLatest(kUnpackEnded);
    return done;
}

bool RealWriteEntry(HMODULE, const MyTools::EntryView&, const std::string&, const std::string&,
                    const std::string&) noexcept asm("__real__ZN7MyTools14WriteEntryFileEP11HINSTANCE__RKNS_"
                                                     "9EntryViewERKNSt7__cxx1112basic_stringIcSt11char_"
                                                     "traitsIcESaIcEEESC_SC_");
bool WrapWriteEntry(HMODULE, const MyTools::EntryView&, const std::string&, const std::string&,
                    const std::string&) noexcept asm("__wrap__ZN7MyTools14WriteEntryFileEP11HINSTANCE__RKNS_"
                                                     "9EntryViewERKNSt7__cxx1112basic_stringIcSt11char_"
                                                     "traitsIcESaIcEEESC_SC_");
bool WrapWriteEntry(HMODULE module, const MyTools::EntryView& digests, const std::string& folder,
                    const std::string& entry, const std::string& name) noexcept {
    TimedCall timed(kFileExtracted);
    return RealWriteEntry(module, digests, folder, entry, name);
}

bool RealEntryIntact(const MyTools::EntryView&, const std::string&, const MyTools::EntryView&) noexcept asm(
    "__real__ZN7MyTools11EntryIntactERKNS_9EntryViewERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES2_");
bool WrapEntryIntact(const MyTools::EntryView&, const std::string&, const MyTools::EntryView&) noexcept asm(
    "__wrap__ZN7MyTools11EntryIntactERKNS_9EntryViewERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES2_");
bool WrapEntryIntact(const MyTools::EntryView& digests, const std::string& name,
                     const MyTools::EntryView& entry) noexcept {
    TimedCall timed(kEntryChecked);
    return RealEntryIntact(digests, name, entry);
}

bool RealFindBytes(HMODULE, const char*, const char*, const char*&, DWORD&) noexcept asm(
    "__real__ZN4Base17FindResourceBytesEP11HINSTANCE__PKcS3_RS3_Rm");
bool WrapFindBytes(HMODULE, const char*, const char*, const char*&, DWORD&) noexcept asm(
    "__wrap__ZN4Base17FindResourceBytesEP11HINSTANCE__PKcS3_RS3_Rm");
bool WrapFindBytes(HMODULE module, const char* name, const char* type, const char*& data, DWORD& size) noexcept {
    TimedCall timed(kResourceFound);
    return RealFindBytes(module, name, type, data, size);
}

bool RealReadGuarded(const void*, std::size_t, void (*)(void*) noexcept, void*) noexcept asm(
    "__real__ZN7MyTools11ReadGuardedEPKvyPDoFvPvES2_");
bool WrapReadGuarded(const void*, std::size_t, void (*)(void*) noexcept, void*) noexcept asm(
    "__wrap__ZN7MyTools11ReadGuardedEPKvyPDoFvPvES2_");
bool WrapReadGuarded(const void* begin, std::size_t size, void (*read)(void*) noexcept, void* context) noexcept {
    TimedCall timed(kGuardedRead);
    return RealReadGuarded(begin, size, read, context);
}

std::uint64_t RealDigest(const void*, std::size_t) noexcept asm("__real__ZN7MyTools12WidestDigestEPKvy");
std::uint64_t WrapDigest(const void*, std::size_t) noexcept asm("__wrap__ZN7MyTools12WidestDigestEPKvy");
std::uint64_t WrapDigest(const void* data, std::size_t size) noexcept {
    if (Reached(kUnpackStarted)) MarkFirst(kFirstDigest);
    TimedCall timed(kDigest);
    return RealDigest(data, size);
}

bool RealForceDirectories(std::string) asm(
    "__real__ZN4Base16ForceDirectoriesENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
bool WrapForceDirectories(std::string) asm(
    "__wrap__ZN4Base16ForceDirectoriesENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
bool WrapForceDirectories(std::string dir) {
    TimedCall timed(kFolderMade);
    return RealForceDirectories(std::move(dir));
}

void RealGaugeStep(Base::GaugeModel* self, int position) asm("__real__ZN4Base10GaugeModel11SetPositionEi");
void WrapGaugeStep(Base::GaugeModel* self, int position) asm("__wrap__ZN4Base10GaugeModel11SetPositionEi");
void WrapGaugeStep(Base::GaugeModel* self, int position) {
    TimedCall timed(kGaugeStep);
    RealGaugeStep(self, position);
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
