// Opens a setup executable, saves a screenshot of its main window into UI_ARTIFACTS
// and closes it again: the run command's picture when there is no display to watch.
//   setup_snapshot <setup.exe> <picture name>
#include "ControlIds.h"
#include "Options.h"
#include "RemoteWindow.h"
#include "Screenshot.h"
#include "SetupProcess.h"
#include "support/SessionOutput.h"

#include <cstdio>

int main(int argc, char** argv) {
    TestSupport::SendOutputToSession();
    using namespace UiDriver;
    int status = 1;
    try {
        if (argc != 3) throw std::invalid_argument("usage: setup_snapshot <setup.exe> <picture name>");
        SetupProcess setup(WindowsPath(argv[1]));
        HWND main = setup.WaitForWindow(ControlIds::kMainFormClass);
        if (!main) throw DriverError("the setup showed no main window");
        SaveWindowShot(main, argv[2]);
        Click(Control(main, ControlIds::BtnKoniec));
        if (!setup.WaitForExit()) throw DriverError("the setup did not close on Cancel");
        status = 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "setup_snapshot: %s\n", error.what());
    }
    ReportResult(status);
    return status;
}
