// Reading the setup's own image when its file may go away underneath it. The payload is
// read from the mapped executable; when the medium it was started from fails or is
// pulled, a page that is not yet in memory cannot be loaded, and the read faults (an
// in-page error) instead of returning. Such reads run under this guard and fail softly.
#pragma once

#include <cstddef>
#include <type_traits>

namespace MyTools {

// A read run under the guard. It may not raise: the guard's frame would be left with
// the guard still armed.
using GuardedRead = void (*)(void* context) noexcept;

// Runs read(context) and answers true; answers false when one of its reads inside
// [begin, begin + size), the bytes it is meant to read, faulted. Only for plain reads of
// memory: the jump back out of a fault skips the rest of `read`, so it must own nothing
// that needs releasing. Each thread has guards of its own; a guard armed inside another's
// read nests in it, and a fault goes to the innermost guard of the faulting thread whose
// bytes hold the address. Faults elsewhere, writes, and other threads' faults are not caught.
bool ReadGuarded(const void* begin, std::size_t size, GuardedRead read, void* context) noexcept;

// Holds the fault handler for the guards its thread arms while it lives, so that a run of
// many guarded reads (two for each file of an unpack) does not add and remove it for each.
// Catches no fault itself and changes nothing for other threads. An owner like any other:
// made on the stack, never inside a guarded read.
class ReadGuardScope {
public:
    ReadGuardScope() noexcept;
    ~ReadGuardScope();
    ReadGuardScope(const ReadGuardScope&) = delete;
    ReadGuardScope& operator=(const ReadGuardScope&) = delete;

private:
    void* handler_ = nullptr;  // added by this scope; none where the thread already held one
};

template <typename Read>
bool ReadGuarded(const void* begin, std::size_t size, Read& read) noexcept {
    static_assert(std::is_nothrow_invocable_v<Read&>, "a guarded read must be noexcept");
    return ReadGuarded(begin, size, [](void* context) noexcept { (*static_cast<Read*>(context))(); }, &read);
}

}  // namespace MyTools
