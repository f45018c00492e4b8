// Module Unit3: the shortcut dialog TForm3 (Form3), offered after a successful
// installation; "Yes" creates the ticked shortcuts to the installed program.
#pragma once

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "GroupBox.h"

class TForm3 : public ui::Form {
public:
    TForm3();

    ui::GroupBox GroupBox1;
    ui::CheckBox CheckBox1;
    ui::CheckBox CheckBox2;
    ui::BitBtn BitBtn1;
    ui::BitBtn BitBtn2;

    void BitBtn1Click();

protected:
    void CreateControls() override;
};

extern TForm3* Form3;
