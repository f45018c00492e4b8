// The setup's three forms made and the main one shown as the program does it: the
// fixture of the tests that look at the forms themselves.
#pragma once

#include "LicencjaDXe.h"
#include "setup/ResourceIds.h"
#include "SetupForms.h"
#include "TestForm.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Window/Application.h"

#include <gtest/gtest.h>

class SetupFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateSetupForms(application, DialogsMade::Now);
        ASSERT_TRUE(Form2 && Form3 && FormLicencjaE);
        application.ShowMainForm();
        Pump();
    }

    ui::Application application{IDI_MAIN};
};
