// Redirecting a session program's output into the file ui-session prints.
#include "SessionOutput.h"

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

void SendOutputToSession() noexcept {
    const char* path = std::getenv("UI_SESSION_OUTPUT");
    if (!path || !*path) return;
    // Emptied once; then both streams append, so that neither writes over the other.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return;
    std::fclose(file);
    std::fflush(stdout);
    std::fflush(stderr);
    // Binary, so that the host reads the lines without a carriage return each.
    if (std::freopen(path, "ab", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (std::freopen(path, "ab", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace TestSupport
