// Entry of the window tests: GoogleTest, with the status also written where ui-session
// looks for it (a Wine virtual desktop does not pass an exit status on).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::fflush(stdout);
    if (const char* result = std::getenv("UI_SESSION_RESULT")) {
        if (std::FILE* file = std::fopen(result, "w")) {
            std::fprintf(file, "%d\n", status);
            std::fclose(file);
        }
    }
    return status;
}
