// Module LicencjaDXe: the agreement dialog TFormLicencjaE (FormLicencjaE), shown before
// anything is written; the user can go on only after choosing "Accept". It is reached
// through LicenceAccepted only.
#pragma once

#include "Control/Button.h"
#include "Control/GroupBox.h"
#include "Control/Memo.h"
#include "Control/Panel.h"
#include "Control/RadioButton.h"
#include "Window/Form.h"

class TFormLicencjaE : public ui::Form {
public:
    TFormLicencjaE();

protected:
    void CreateControls() override;

private:
    // The click event of both radio buttons.
    void RadioButton1Click();

    ui::Memo Memo1;
    ui::Panel Panel1;
    ui::GroupBox GroupBox1;
    ui::RadioButton RadioButton1;
    ui::RadioButton RadioButton2;
    ui::BitBtn BitBtn1;
    ui::BitBtn BitBtn2;
};

extern TFormLicencjaE* FormLicencjaE;

// Shows the agreement modally; true exactly when it closed with mrYes ("&Next").
bool LicenceAccepted();
