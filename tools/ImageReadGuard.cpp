// The fault guard for reads of the mapped image: a vectored exception handler that, for a
// fault inside the guarded range, resumes the thread in a landing function that jumps
// back to the guard's start. There is no SEH __try in GCC; this needs no unwinding.
#include "ImageReadGuard.h"

#include <windows.h>

namespace MyTools {

namespace {

struct ActiveGuard {
    void* resume[5];  // __builtin_setjmp's buffer
    const char* begin;
    const char* end;
};

ActiveGuard* g_active = nullptr;

[[noreturn]] void ResumeAfterFault() { __builtin_longjmp(g_active->resume, 1); }

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const DWORD code = record->ExceptionCode;
    if (!g_active || (code != EXCEPTION_IN_PAGE_ERROR && code != EXCEPTION_ACCESS_VIOLATION) ||
        record->NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const auto* address = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    if (address < g_active->begin || address >= g_active->end) return EXCEPTION_CONTINUE_SEARCH;
    // Continue as if the faulting code had called ResumeAfterFault: a call-aligned stack
    // pointer well below the faulting frame, whose contents no longer matter.
    CONTEXT* context = info->ContextRecord;
    context->Rsp = ((context->Rsp - 256) & ~DWORD64{15}) - 8;
    context->Rip = reinterpret_cast<DWORD64>(&ResumeAfterFault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

class VectoredHandler {
public:
    VectoredHandler() noexcept : handle_(::AddVectoredExceptionHandler(1, OnFault)) {}
    ~VectoredHandler() {
        if (handle_) ::RemoveVectoredExceptionHandler(handle_);
    }
    VectoredHandler(const VectoredHandler&) = delete;
    VectoredHandler& operator=(const VectoredHandler&) = delete;
    explicit operator bool() const noexcept { return handle_ != nullptr; }

private:
    void* handle_;
};

}  // namespace

bool ReadGuarded(const void* begin, std::size_t size, void (*read)(void*), void* context) noexcept {
    const VectoredHandler handler;
    if (!handler) return false;
    ActiveGuard guard{{}, static_cast<const char*>(begin), static_cast<const char*>(begin) + size};
    g_active = &guard;
    if (__builtin_setjmp(guard.resume)) {
        g_active = nullptr;
        return false;
    }
    read(context);
    g_active = nullptr;
    return true;
}

}  // namespace MyTools
