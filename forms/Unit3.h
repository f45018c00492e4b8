// Module Unit3: the shortcut dialog TForm3 (Form3), offered after a successful
// installation; "Yes" creates the ticked shortcuts to the installed program.
#pragma once

#include "Control/Button.h"
#include "Control/CheckBox.h"
#include "Control/GroupBox.h"
#include "Window/Form.h"

#include <functional>
#include <string>

// The folder the program was installed into, as the main window shows it when asked.
using FolderText = std::function<std::string()>;

class TForm3 : public ui::Form {
public:
    TForm3();

    // Shows the dialog modally for the program installed in `folder`, read when "Yes" is
    // pressed; answers the modal result. "Yes" has then created the ticked shortcuts.
    int ShowFor(FolderText folder);

protected:
    void CreateControls() override;

private:
    void BitBtn1Click();

    FolderText folder_;
    ui::GroupBox GroupBox1;
    ui::CheckBox CheckBox1;
    ui::CheckBox CheckBox2;
    ui::BitBtn BitBtn1;
    ui::BitBtn BitBtn2;
};

extern TForm3* Form3;
