// Entry of the UI test driver: GoogleTest over the setup's windows, with the run's
// status also written for ui-session (a Wine virtual desktop does not pass it on).
#include "Options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int status = 1;
    try {
        UiDriver::ParseOptions(argc, argv);
        status = RUN_ALL_TESTS();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "setup_ui_tests: %s\n", error.what());
    }
    std::fflush(stdout);
    UiDriver::ReportResult(status);
    return status;
}
