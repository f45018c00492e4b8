// Module Unit2: the main setup window TForm2 (Form2), in which the whole setup takes
// place, and the version of the delivered build that it shows. Nothing outside reaches
// its controls; the program entry only creates it.
#pragma once

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Gauge.h"
#include "GroupBox.h"
#include "Image.h"
#include "Memo.h"
#include "Panel.h"

#include <string>

// The version line of the file list; "_____" until FormCreate reads it.
extern std::string SetupVersion;

class TForm2 : public ui::Form {
public:
    TForm2();

protected:
    void CreateControls() override;
    void DoCreate() override { FormCreate(); }
    void DoShow() override { FormShow(); }

private:
    void FormCreate();
    void FormShow();
    void RG1Click();
    // The install action ("Next") and its stages, in Unit2Install.cpp.
    void BtnDalejClick();
    bool MakeTargetFolder(const std::string& folder);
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
};

extern TForm2* Form2;
