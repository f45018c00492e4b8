// The fault guard for reads of the mapped image: a vectored exception handler that, for a
// read fault inside the bytes of a guard armed on the faulting thread, resumes that thread
// in a landing function that jumps back to that guard's start. Every other fault (another
// thread's, a write, an execute, an address outside every armed guard's bytes) goes on to
// the next handler. A scope keeps the handler in place across many guards of its thread.
// There is no SEH __try in GCC; this needs no unwinding.
#include "ImageReadGuard.h"

#include "StampHooks.h"

#include <windows.h>

#include <optional>

namespace MyTools {

namespace {

struct Guard {
    void* resume[5];  // __builtin_setjmp's buffer
    const char* begin;
    const char* end;
    Guard* outer;  // the guard whose read armed this one, or the scope's mark, if any
};

// The innermost guard armed on each thread, in a slot of the system's thread-local
// storage. The handler runs on the faulting thread, so it sees that thread's guards only.
// Not the compiler's thread_local: this toolchain emulates it, and its first use on a
// thread allocates, which the handler must not do on whatever thread faults. Both calls
// keep the thread's last error, which the faulting code may still want.
class InnermostGuard {
public:
    static bool Ready() noexcept { return Slot() != TLS_OUT_OF_INDEXES; }
    static Guard* Get() noexcept {
        const DWORD error = ::GetLastError();
        auto* guard = static_cast<Guard*>(::TlsGetValue(Slot()));
        ::SetLastError(error);
        return guard;
    }
    static void Set(Guard* guard) noexcept {
        const DWORD error = ::GetLastError();
        ::TlsSetValue(Slot(), guard);
        ::SetLastError(error);
    }

private:
    static DWORD Slot() noexcept {
        static const DWORD slot = ::TlsAlloc();
        return slot;
    }
};

// The first word of the fault's information: what the faulting instruction did.
constexpr ULONG_PTR kReadAccess = 0;

// Entered as if called with the guard the handler matched as its argument; never
// looks at the thread's guards again, which another arming could have changed.
[[noreturn]] void ResumeAfterFault(Guard* guard) { __builtin_longjmp(guard->resume, 1); }

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const DWORD code = record->ExceptionCode;
    if ((code != EXCEPTION_IN_PAGE_ERROR && code != EXCEPTION_ACCESS_VIOLATION) || record->NumberParameters < 2 ||
        record->ExceptionInformation[0] != kReadAccess) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const auto* address = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    for (Guard* guard = InnermostGuard::Get(); guard; guard = guard->outer) {
        if (address < guard->begin || address >= guard->end) continue;
        // Continue as if the faulting code had called ResumeAfterFault(guard): the first
        // argument in RCX, a call-aligned stack pointer well below the faulting frame,
        // whose contents no longer matter.
        CONTEXT* context = info->ContextRecord;
        context->Rsp = ((context->Rsp - 256) & ~DWORD64{15}) - 8;
        context->Rcx = reinterpret_cast<DWORD64>(guard);
        context->Rip = reinterpret_cast<DWORD64>(&ResumeAfterFault);
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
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

// What a scope arms on its thread: a guard of no bytes, which no fault matches, so that the
// guards armed inside it find an outer one and leave the handler to the scope.
Guard scopeMark{{}, nullptr, nullptr, nullptr};

}  // namespace

ReadGuardScope::ReadGuardScope() noexcept {
    if (!InnermostGuard::Ready() || InnermostGuard::Get()) return;
    handler_ = ::AddVectoredExceptionHandler(1, OnFault);
    if (handler_) InnermostGuard::Set(&scopeMark);
}

ReadGuardScope::~ReadGuardScope() {
    if (!handler_) return;
    InnermostGuard::Set(nullptr);
    ::RemoveVectoredExceptionHandler(handler_);
}

bool ReadGuarded(const void* begin, std::size_t size, GuardedRead read, void* context) noexcept {
    const Base::StampSpan stamp(Base::StampPoint::kGuardedRead);
    if (!InnermostGuard::Ready()) return false;
    Guard guard{{}, static_cast<const char*>(begin), static_cast<const char*>(begin) + size, InnermostGuard::Get()};
    // The thread's outermost guard, or the scope around it, holds the handler for the
    // nested ones: a jump to an outer guard skips the frames of those inside it, so they
    // must own nothing.
    std::optional<VectoredHandler> handler;
    if (!guard.outer && !handler.emplace()) return false;
    if (__builtin_setjmp(guard.resume)) {
        InnermostGuard::Set(guard.outer);
        return false;
    }
    InnermostGuard::Set(&guard);
    read(context);
    InnermostGuard::Set(guard.outer);
    return true;
}

}  // namespace MyTools
