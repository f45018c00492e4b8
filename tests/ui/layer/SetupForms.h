// The setup's three forms made as the program makes them, with the main one shown: the
// fixture of the tests that look at the forms themselves.
#pragma once

#include "Application.h"
#include "LicencjaDXe.h"
#include "TestForm.h"
#include "Unit2.h"
#include "Unit3.h"
#include "setup/ResourceIds.h"

#include <gtest/gtest.h>

class SetupFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.CreateForm(Form2, TForm2Dialogs{
            .licenceAccepted = [] { return LicenceAccepted(); },
            .offerShortcuts = [](FolderText folder) { if (Form3) Form3->ShowFor(std::move(folder)); }});
        application.CreateForm(Form3);
        application.CreateForm(FormLicencjaE);
        ASSERT_TRUE(Form2 && Form3 && FormLicencjaE);
        Form2->Show();
        Pump();
    }

    ui::Application application{IDI_MAIN};
};
