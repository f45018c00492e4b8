// Module Unit2: the main setup window TForm2 (Form2), in which the whole setup takes
// place, and the version of the delivered build that it shows. Nothing outside reaches
// its controls; CreateSetupForms makes it, with the doors to the two dialogs.
#pragma once

#include "Control/Button.h"
#include "Control/Edit.h"
#include "Control/Gauge.h"
#include "Control/GroupBox.h"
#include "Control/Image.h"
#include "Control/Memo.h"
#include "Control/Panel.h"
#include "Window/Form.h"

#include <functional>
#include <string>

// What the main window asks of the dialogs, which the program entry makes once the window
// shows: whether the user accepts the agreement, and the shortcut offer after an install
// into the folder that `folder` answers (the target folder's text when asked).
struct TForm2Dialogs {
    std::function<bool()> licenceAccepted;
    std::function<void(std::function<std::string()> folder)> offerShortcuts;
};

class TForm2 : public ui::Form {
public:
    explicit TForm2(TForm2Dialogs dialogs);

protected:
    void CreateControls() override;
    void DoCreate() override { FormCreate(); }
    void DoShow() override { FormShow(); }

private:
    void FormCreate();
    void FormShow();
    void RG1Click();
    // The install action ("Next") and what the window shows of it, in Unit2Install.cpp;
    // the stages themselves are the toolbox's.
    void BtnDalejClick();
    bool TargetFolderReady(const std::string& folder);
    void ShowCopying();
    void ShowInstalled();
    void ShowFailed(const char* statusLine);
    // Choosing the target folder ("Browse..."), in Unit2Browse.cpp.
    void Button1Click();
    void BtnKoniecClick();
    void BtnOKClick();

    ui::Panel Panel1;
    ui::Image Image2;
    ui::Panel Panel2;
    ui::Memo M1;
    ui::Gauge G1;
    ui::GroupBox GroupBox1;
    ui::Edit Edit1;
    ui::Button Button1;
    ui::BitBtn BtnDalej;
    ui::BitBtn BtnKoniec;
    ui::BitBtn BtnOK;

    TForm2Dialogs dialogs_;
};

extern TForm2* Form2;
