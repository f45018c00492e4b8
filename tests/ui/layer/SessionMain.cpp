// Entry of the window tests: GoogleTest, with its report and status written where
// ui-session looks for them (a Wine virtual desktop passes neither on).
#include "support/SessionOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    TestSupport::SendOutputToSession();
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
