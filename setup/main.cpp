// Program entry of the setup: the application object, its three windows in their fixed
// order, and the message loop until the main window closes.
#include "LicencjaDXe.h"
#include "Unit2.h"
#include "Unit3.h"
#include "ui/Application.h"
#include "ui/ErrorBox.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        ui::Application application;
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(FormLicencjaE);
        return application.Run();
    } catch (...) {
        ui::ReportCurrentException();
        return 1;
    }
}
