// Program entry of the setup: the DLL search lock first, then the application object, its
// windows and the message loop until the main window closes.
#include "DllSearch.h"
#include "ResourceIds.h"
#include "SetupForms.h"
#include "StampHooks.h"
#include "Window/Application.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Setup::RestrictDllSearchToSystemFolder();
    // After the lock: nothing, not even the bench build's stamps, comes before it.
    const Base::StampSpan stamp(Base::StampPoint::kProgram);
    try {
        ui::Application application(IDI_MAIN);
        CreateSetupForms(application);
        return application.Run();
    } catch (...) {
        ui::ReportCurrentException();
        return 1;
    }
}
