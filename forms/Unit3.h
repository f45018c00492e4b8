// Module Unit3: the shortcut dialog TForm3 (Form3), offered after a successful
// installation; "Yes" creates the ticked shortcuts to the installed program.
#pragma once

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "GroupBox.h"
#include "WindowView.h"

class TForm3 : public ui::Form {
public:
    TForm3();

    // Shows the dialog modally for the program installed in the folder that `folderBox`
    // shows when "Yes" is pressed; answers the modal result. "Yes" has then created the
    // ticked shortcuts.
    int ShowFor(ui::WindowView folderBox);

protected:
    void CreateControls() override;

private:
    void BitBtn1Click();

    ui::WindowView folderBox_;
    ui::GroupBox GroupBox1;
    ui::CheckBox CheckBox1;
    ui::CheckBox CheckBox2;
    ui::BitBtn BitBtn1;
    ui::BitBtn BitBtn2;
};

extern TForm3* Form3;
