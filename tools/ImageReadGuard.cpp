// The fault guard for reads of the mapped image: a vectored exception handler that, for a
// read fault inside the guarded bytes on the thread that armed the guard, resumes that
// thread in a landing function that jumps back to the guard's start. Every other fault
// (another thread's, a write, an execute, an address outside the bytes) goes on to the
// next handler. There is no SEH __try in GCC; this needs no unwinding.
#include "ImageReadGuard.h"

#include <windows.h>

#include <atomic>

namespace MyTools {

namespace {

struct ActiveGuard {
    void* resume[5];  // __builtin_setjmp's buffer
    const char* begin;
    const char* end;
    DWORD thread;
};

// Read by the handler on whichever thread faults, so atomic; only its own thread matches.
std::atomic<ActiveGuard*> g_active{nullptr};

// The first word of the fault's information: what the faulting instruction did.
constexpr ULONG_PTR kReadAccess = 0;

[[noreturn]] void ResumeAfterFault() { __builtin_longjmp(g_active.load()->resume, 1); }

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const DWORD code = record->ExceptionCode;
    const ActiveGuard* guard = g_active.load();
    if (!guard || guard->thread != ::GetCurrentThreadId() ||
        (code != EXCEPTION_IN_PAGE_ERROR && code != EXCEPTION_ACCESS_VIOLATION) || record->NumberParameters < 2 ||
        record->ExceptionInformation[0] != kReadAccess) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const auto* address = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    if (address < guard->begin || address >= guard->end) return EXCEPTION_CONTINUE_SEARCH;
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
    ActiveGuard guard{{}, static_cast<const char*>(begin), static_cast<const char*>(begin) + size,
                      ::GetCurrentThreadId()};
    g_active.store(&guard);
    if (__builtin_setjmp(guard.resume)) {
        g_active.store(nullptr);
        return false;
    }
    read(context);
    g_active.store(nullptr);
    return true;
}

}  // namespace MyTools
