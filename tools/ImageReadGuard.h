// Reading the setup's own image when its file may go away underneath it. The payload is
// read from the mapped executable; when the medium it was started from fails or is
// pulled, a page that is not yet in memory cannot be loaded, and the read faults (an
// in-page error) instead of returning. Such reads run under this guard and fail softly.
#pragma once

#include <cstddef>

namespace MyTools {

// Runs read(context) and answers true; answers false when one of its reads inside
// [begin, begin + size), the bytes it is meant to read, faulted. Only for plain reads of
// memory: the jump back out of a fault skips the rest of `read`, so it must own nothing
// that needs releasing. Faults elsewhere, writes, and faults on other threads are not
// caught. One guard at a time in the process; not reentrant.
bool ReadGuarded(const void* begin, std::size_t size, void (*read)(void* context), void* context) noexcept;

template <typename Read>
bool ReadGuarded(const void* begin, std::size_t size, Read& read) noexcept {
    return ReadGuarded(begin, size, [](void* context) { (*static_cast<Read*>(context))(); }, &read);
}

}  // namespace MyTools
