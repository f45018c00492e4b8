// The library's raisers that the setup defines in place of the library's own: each misuse
// raises the setup's one error type with the library's own text, and running out of
// memory stays std::bad_alloc. A plain program, not GoogleTest: GoogleTest uses raisers
// the setup does not define, which would bring the library's own and collide with ours.
#include "PlatformError.h"

#include <bits/functexcept.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Kept out of the optimiser's sight, so that the library's checks run as written.
std::size_t Opaque(std::size_t n) {
    volatile std::size_t v = n;
    return v;
}

enum class Raises { PlatformError, BadAlloc, BadArrayNewLength };

struct Misuse {
    const char* name;
    void (*act)();
    Raises raises;
    const char* message;  // of a PlatformError
};

const Misuse kMisuses[] = {
    {"string at", [] { (void)std::string("abc").at(Opaque(5)); }, Raises::PlatformError,
     "basic_string::at: __n (which is 5) >= this->size() (which is 3)"},
    {"string substr", [] { (void)std::string("abc").substr(Opaque(9)); }, Raises::PlatformError,
     "basic_string::substr: __pos (which is 9) > this->size() (which is 3)"},
    {"vector at", [] { (void)std::vector<int>(1).at(Opaque(2)); }, Raises::PlatformError,
     "vector::_M_range_check: __n (which is 2) >= this->size() (which is 1)"},
    {"vector reserve", [] { std::vector<int>().reserve(Opaque(SIZE_MAX / 2)); }, Raises::PlatformError,
     "vector::reserve"},
    {"string resize", [] { std::string().resize(Opaque(SIZE_MAX - 1)); }, Raises::PlatformError,
     "basic_string::_M_replace_aux"},
    {"string from null", [] { std::string s(reinterpret_cast<const char*>(Opaque(0))); }, Raises::PlatformError,
     "basic_string: construction from null is not valid"},
    // The library's formats have %s, %zu and %% only.
    {"percent sign", [] { std::__throw_out_of_range_fmt("%s at %zu%%", "x", std::size_t{7}); },
     Raises::PlatformError, "x at 7%"},
    // Beyond the allocator's largest count, but not its byte count: bad_alloc.
    {"allocator count", [] { (void)std::allocator<int>().allocate(Opaque(PTRDIFF_MAX / sizeof(int) + 1)); },
     Raises::BadAlloc, nullptr},
    // A byte count that does not fit the address space at all.
    {"allocator bytes", [] { (void)std::allocator<int>().allocate(Opaque(SIZE_MAX / sizeof(int) + 1)); },
     Raises::BadArrayNewLength, nullptr},
};

// An empty answer when `misuse` raised what it should; otherwise what it did.
std::string Check(const Misuse& misuse) {
    try {
        misuse.act();
        return "nothing raised";
    } catch (const Base::PlatformError& e) {
        if (misuse.raises != Raises::PlatformError) return "PlatformError \"" + e.Message() + "\"";
        return e.Message() == misuse.message ? "" : "text \"" + e.Message() + "\", expected \"" + misuse.message + "\"";
    } catch (const std::bad_array_new_length&) {
        return misuse.raises == Raises::BadArrayNewLength ? "" : "std::bad_array_new_length";
    } catch (const std::bad_alloc&) {
        return misuse.raises == Raises::BadAlloc ? "" : "std::bad_alloc";
    } catch (...) {
        return "another exception";
    }
}

}  // namespace

int main() {
    int passed = 0;
    int failed = 0;
    for (const Misuse& misuse : kMisuses) {
        const std::string fault = Check(misuse);
        if (fault.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAILED %s: %s\n", misuse.name, fault.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
