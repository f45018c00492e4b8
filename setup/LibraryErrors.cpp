// The C++ library's raisers for misused strings and containers, defined here so that the
// library's own (functexcept.o) stays out of the image: it brings the standard exception
// classes and with them the old copy-on-write string, random_device and a second copy of
// std::string's code, about 50 KB for errors that never happen. The texts stay the
// library's own, carried by the setup's one error type; running out of memory stays
// std::bad_alloc. The linker names any raiser still missing here as a duplicate.
#include "PlatformError.h"

#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* text) { throw Base::PlatformError(text); }

void __throw_logic_error(const char* text) { throw Base::PlatformError(text); }

// The library formats these texts with %s, %zu and %% only.
void __throw_out_of_range_fmt(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    for (const char* c = format; *c; ++c) {
        if (c[0] == '%' && c[1] == 's') {
            text += va_arg(args, const char*);
            ++c;
        } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
            text += std::to_string(va_arg(args, std::size_t));
            c += 2;
        } else if (c[0] == '%' && c[1] == '%') {
            text += '%';
            ++c;
        } else {
            text += *c;
        }
    }
    va_end(args);
    throw Base::PlatformError(std::move(text));
}

}  // namespace std
