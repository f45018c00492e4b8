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

ui::WindowIcons RealIcons(HMODULE, int, int) asm("__real__ZN2ui11WindowIcons4LoadEP11HINSTANCE__ii");
ui::WindowIcons WrapIcons(HMODULE, int, int) asm("__wrap__ZN2ui11WindowIcons4LoadEP11HINSTANCE__ii");
ui::WindowIcons WrapIcons(HMODULE module, int id, int dpi) {
    TimedCall timed(kIconsLoaded);
    return RealIcons(module, id, dpi);
}

// The first picture is complete when, after the main form shows, no window waits to be
// painted: asked where painting may have ended (a redraw, the message loop) and where
// other work begins (a window made).
extern "C" {
extern decltype(&::GetMessageA) __real___imp_GetMessageA;
static BOOL WINAPI TimedGetMessage(LPMSG message, HWND window, UINT first, UINT last) {
    MarkIfPainted();
    return __real___imp_GetMessageA(message, window, first, last);
}
decltype(&::GetMessageA) __wrap___imp_GetMessageA = &TimedGetMessage;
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

bool RealExtract(HMODULE, const std::string&, const std::string&, const std::string&) noexcept asm(
    "__real__ZN7MyTools14ExtractResFileEP11HINSTANCE__RKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES9_S9_");
bool WrapExtract(HMODULE, const std::string&, const std::string&, const std::string&) noexcept asm(
    "__wrap__ZN7MyTools14ExtractResFileEP11HINSTANCE__RKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES9_S9_");
bool WrapExtract(HMODULE module, const std::string& folder, const std::string& entry,
                 const std::string& name) noexcept {
    TimedCall timed(kFileExtracted);
    return RealExtract(module, folder, entry, name);
}

bool RealEntryIntact(HMODULE, const std::string&, const MyTools::EntryView&) noexcept asm(
    "__real__ZN7MyTools11EntryIntactEP11HINSTANCE__RKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_"
    "9EntryViewE");
bool WrapEntryIntact(HMODULE, const std::string&, const MyTools::EntryView&) noexcept asm(
    "__wrap__ZN7MyTools11EntryIntactEP11HINSTANCE__RKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_"
    "9EntryViewE");
bool WrapEntryIntact(HMODULE module, const std::string& name, const MyTools::EntryView& entry) noexcept {
    TimedCall timed(kEntryChecked);
    return RealEntryIntact(module, name, entry);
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

// System calls of the per-file path, through the setup's own import table (calls that
// the system's libraries make among themselves do not pass here).
extern "C" {
extern decltype(&::CreateFileA) __real___imp_CreateFileA;
static HANDLE WINAPI TimedCreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                     DWORD disposition, DWORD flags, HANDLE templateFile) {
    TimedCall timed(kFileCreated);
    return __real___imp_CreateFileA(path, access, share, security, disposition, flags, templateFile);
}
decltype(&::CreateFileA) __wrap___imp_CreateFileA = &TimedCreateFile;

extern decltype(&::WriteFile) __real___imp_WriteFile;
static BOOL WINAPI TimedWriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    BOOL done;
    {
        TimedCall timed(kFileWritten);
        done = __real___imp_WriteFile(file, data, size, written, overlapped);
    }
    MarkLatest(kLastWrite);
    return done;
}
decltype(&::WriteFile) __wrap___imp_WriteFile = &TimedWriteFile;

extern decltype(&::CloseHandle) __real___imp_CloseHandle;
static BOOL WINAPI TimedCloseHandle(HANDLE handle) {
    TimedCall timed(kHandleClosed);
    return __real___imp_CloseHandle(handle);
}
decltype(&::CloseHandle) __wrap___imp_CloseHandle = &TimedCloseHandle;

extern decltype(&::AddVectoredExceptionHandler) __real___imp_AddVectoredExceptionHandler;
static PVOID WINAPI TimedAddHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler) {
    TimedCall timed(kHandlerChanged);
    return __real___imp_AddVectoredExceptionHandler(first, handler);
}
decltype(&::AddVectoredExceptionHandler) __wrap___imp_AddVectoredExceptionHandler = &TimedAddHandler;

extern decltype(&::RemoveVectoredExceptionHandler) __real___imp_RemoveVectoredExceptionHandler;
static ULONG WINAPI TimedRemoveHandler(PVOID handle) {
    TimedCall timed(kHandlerChanged);
    return __real___imp_RemoveVectoredExceptionHandler(handle);
}
decltype(&::RemoveVectoredExceptionHandler) __wrap___imp_RemoveVectoredExceptionHandler = &TimedRemoveHandler;

extern decltype(&::SetWindowTextA) __real___imp_SetWindowTextA;
static BOOL WINAPI TimedWindowText(HWND window, LPCSTR text) {
    TimedCall timed(kWindowText);
    return __real___imp_SetWindowTextA(window, text);
}
decltype(&::SetWindowTextA) __wrap___imp_SetWindowTextA = &TimedWindowText;

extern decltype(&::CreateWindowExA) __real___imp_CreateWindowExA;
static HWND WINAPI TimedCreateWindow(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y,
                                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                     LPVOID param) {
    MarkIfPainted();
    TimedCall timed(kWindowMade);
    return __real___imp_CreateWindowExA(exStyle, className, name, style, x, y, width, height, parent, menu, instance,
                                        param);
}
decltype(&::CreateWindowExA) __wrap___imp_CreateWindowExA = &TimedCreateWindow;

extern decltype(&::ShowWindow) __real___imp_ShowWindow;
static BOOL WINAPI TimedShowWindow(HWND window, int how) {
    TimedCall timed(kWindowShown);
    return __real___imp_ShowWindow(window, how);
}
decltype(&::ShowWindow) __wrap___imp_ShowWindow = &TimedShowWindow;

extern decltype(&::CreateFontA) __real___imp_CreateFontA;
static HFONT WINAPI TimedCreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                    DWORD underline, DWORD strikeOut, DWORD charset, DWORD precision, DWORD clip,
                                    DWORD quality, DWORD pitch, LPCSTR face) {
    TimedCall timed(kFontMade);
    return __real___imp_CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charset, precision, clip, quality, pitch, face);
}
decltype(&::CreateFontA) __wrap___imp_CreateFontA = &TimedCreateFont;

extern decltype(&::SetActiveWindow) __real___imp_SetActiveWindow;
static HWND WINAPI TimedSetActive(HWND window) {
    TimedCall timed(kActivated);
    return __real___imp_SetActiveWindow(window);
}
decltype(&::SetActiveWindow) __wrap___imp_SetActiveWindow = &TimedSetActive;

extern decltype(&::SetForegroundWindow) __real___imp_SetForegroundWindow;
static BOOL WINAPI TimedSetForeground(HWND window) {
    TimedCall timed(kActivated);
    return __real___imp_SetForegroundWindow(window);
}
decltype(&::SetForegroundWindow) __wrap___imp_SetForegroundWindow = &TimedSetForeground;

extern decltype(&::SetFocus) __real___imp_SetFocus;
static HWND WINAPI TimedSetFocus(HWND window) {
    TimedCall timed(kActivated);
    return __real___imp_SetFocus(window);
}
decltype(&::SetFocus) __wrap___imp_SetFocus = &TimedSetFocus;

extern decltype(&::LoadImageA) __real___imp_LoadImageA;
static HANDLE WINAPI TimedLoadImage(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags) {
    TimedCall timed(kImageLoaded);
    return __real___imp_LoadImageA(module, name, type, width, height, flags);
}
decltype(&::LoadImageA) __wrap___imp_LoadImageA = &TimedLoadImage;

extern decltype(&::RedrawWindow) __real___imp_RedrawWindow;
static BOOL WINAPI TimedRedraw(HWND window, const RECT* area, HRGN region, UINT flags) {
    BOOL done;
    {
        TimedCall timed(kRedrawn);
        done = __real___imp_RedrawWindow(window, area, region, flags);
    }
    MarkIfPainted();
    return done;
}
decltype(&::RedrawWindow) __wrap___imp_RedrawWindow = &TimedRedraw;
}
