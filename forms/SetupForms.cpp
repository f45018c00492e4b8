// The setup's three windows made in their fixed order, the main window's doors to the two
// dialogs wired here, inside the windows' own layer.
#include "SetupForms.h"

#include "LicencjaDXe.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Window/Application.h"

#include <utility>

void CreateSetupForms(ui::Application& application, DialogsMade dialogs) {
    application.CreateForm(Form2, TForm2Dialogs{
        .licenceAccepted = [] { return LicenceAccepted(); },
        .offerShortcuts = [](FolderText folder) { if (Form3) Form3->ShowFor(std::move(folder)); }});
    // Both dialogs are needed only after "Next"; the shortcut dialog is made with the
    // texts that the main window's show event would give it.
    if (dialogs == DialogsMade::Now) {
        application.CreateForm(Form3);
        application.CreateForm(FormLicencjaE);
    } else {
        application.CreateFormAfterShow(Form3);
        application.CreateFormAfterShow(FormLicencjaE);
    }
}
