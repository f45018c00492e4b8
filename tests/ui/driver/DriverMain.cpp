// Entry of the UI test driver: GoogleTest over the setup's windows, with its report and
// the run's status written for ui-session (a Wine virtual desktop passes neither on).
#include "Options.h"
#include "support/SessionOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    TestSupport::SendOutputToSession();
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
