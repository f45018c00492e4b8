// Program entry of the setup: the application object, its three windows in their fixed
// order (the two dialogs once the main window shows), and the message loop until the main
// window closes.
#include "Application.h"
#include "DllSearch.h"
#include "LicencjaDXe.h"
#include "ResourceIds.h"
#include "Unit2.h"
#include "Unit3.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Setup::RestrictDllSearchToSystemFolder();
    try {
        ui::Application application(IDI_MAIN);
        // The main window reaches the dialogs through these doors, not through their names.
        application.CreateForm(Form2, TForm2Dialogs{
            .licenceAccepted = [] { return LicenceAccepted(); },
            .offerShortcuts = [](FolderText folder) { if (Form3) Form3->ShowFor(std::move(folder)); }});
        // Both dialogs are needed only after "Next", so they are made once the main window
        // shows, which it then does sooner; in this order, before any input is handled.
        // The shortcut dialog is made with the texts that the main window's show event
        // would give it.
        application.CreateFormAfterShow(Form3);
        application.CreateFormAfterShow(FormLicencjaE);
        return application.Run();
    } catch (...) {
        ui::ReportCurrentException();
        return 1;
    }
}
