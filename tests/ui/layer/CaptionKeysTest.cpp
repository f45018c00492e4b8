// Keys around captions and lists: a label's mnemonic focuses its focus control, a
// dropped-down list keeps Enter and Esc from the form's buttons, and a caption of outside
// text shows its "&" as it is.
#include "TestForm.h"

#include "Control/ComboBox.h"
#include "Control/Edit.h"
#include "Control/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CaptionForm : public ui::Form {
public:
    CaptionForm() : ui::Form({"TCaptionTestForm", ui::FormBorder::ToolWindow, 300, 200, RGB(166, 202, 240), {}}) {}

    ui::Label NameLabel;
    ui::Edit Name;
    ui::Label DrivesLabel;
    ui::ComboBox Drives;
    ui::Button Ok;
    ui::Button Cancel;
    // The same text as outside text, with its "&" doubled, and as a mnemonic caption.
    ui::Label Literal;
    ui::Label Escaped;
    ui::Label Mnemonic;
    int okClicks = 0;
    int cancelClicks = 0;

protected:
    void CreateControls() override {
        NameLabel.Create(*this, 10, {8, 8, 120, 14}, "Directory &Name:");
        Name.Create(*this, 11, {8, 24, 200, 21}, "", false);
        DrivesLabel.Create(*this, 12, {8, 54, 120, 14}, "D&rives:");
        Drives.Create(*this, 13, {8, 70, 160, 22});
        for (const char* drive : {"c:", "d:", "z:"}) Drives.Add(drive);
        Drives.Select(0);
        NameLabel.SetFocusControl(Name);
        DrivesLabel.SetFocusControl(Drives);
        Ok.Create(*this, 20, {130, 165, 75, 25}, "OK");
        Ok.SetDefault(true);
        Ok.OnClick = [this] { ++okClicks; };
        Cancel.Create(*this, 21, {215, 165, 75, 25}, "Cancel");
        Cancel.SetCancel(true);
        Cancel.OnClick = [this] { ++cancelClicks; };
        Literal.Create(*this, 30, {8, 100, 140, 14}, "c:\\Tom & Jerry", ui::Ampersands::Literal);
        Escaped.Create(*this, 31, {8, 116, 140, 14}, "c:\\Tom && Jerry");
        Mnemonic.Create(*this, 32, {8, 132, 140, 14}, "c:\\Tom & Jerry");
        SetTabOrder({&Name, &Drives, &Ok, &Cancel});
    }
};

class CaptionKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.CreateHandle(nullptr);
        form.Show();
        Pump();
    }

    bool DroppedDown() const { return ::SendMessageA(form.Drives.Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

    CaptionForm form;
};

TEST_F(CaptionKeysTest, ALabelsMnemonicFocusesItsFocusControlWhenThatCanTakeIt) {
    form.Ok.SetFocus();
    ::PostMessageA(form.Ok.Handle(), WM_SYSCHAR, 'n', 0x20000001);
    Pump();
    EXPECT_EQ(::GetFocus(), form.Name.Handle());

    ::PostMessageA(form.Name.Handle(), WM_SYSCHAR, 'R', 0x20000001);
    Pump();
    EXPECT_EQ(::GetFocus(), form.Drives.Handle());

    form.Name.SetEnabled(false);
    ::PostMessageA(form.Drives.Handle(), WM_SYSCHAR, 'n', 0x20000001);
    Pump();
    EXPECT_EQ(::GetFocus(), form.Drives.Handle()) << "a disabled focus control took the focus";
    EXPECT_EQ(form.okClicks + form.cancelClicks, 0);
}

struct ListKeyCase {
    const char* name;
    bool dropped;
    WPARAM key;
    int okClicks;
    int cancelClicks;
};

TEST_F(CaptionKeysTest, ADroppedDownListTakesEnterAndEscapeAndClosesInsteadOfTheForm) {
    const ListKeyCase cases[] = {
        {"Esc with the list open", true, VK_ESCAPE, 0, 0},
        {"Enter with the list open", true, VK_RETURN, 0, 0},
        {"Esc with the list closed presses Cancel", false, VK_ESCAPE, 0, 1},
        {"Enter with the list closed presses OK", false, VK_RETURN, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.okClicks = form.cancelClicks = 0;
        form.Drives.SetFocus();
        if (c.dropped) {
            ::SendMessageA(form.Drives.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
            Pump();
            ASSERT_TRUE(DroppedDown());
        }
        PressKey(form.Drives.Handle(), c.key);
        EXPECT_EQ(form.okClicks, c.okClicks);
        EXPECT_EQ(form.cancelClicks, c.cancelClicks);
        EXPECT_FALSE(DroppedDown());
        ::SendMessageA(form.Drives.Handle(), CB_SHOWDROPDOWN, FALSE, 0);
        Pump();
    }
}

// The label's pixels, drawn as its window would draw them.
std::vector<DWORD> Pixels(const ui::Label& label) {
    RECT area{};
    ::GetClientRect(label.Handle(), &area);
    Canvas canvas(area.right, area.bottom);
    if (!canvas.Ready()) return {};
    ::SendMessageA(label.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    return canvas.Pixels();
}

TEST_F(CaptionKeysTest, ALiteralCaptionShowsItsAmpersand) {
    const std::vector<DWORD> shown = Pixels(form.Literal);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, Pixels(form.Escaped)) << "the literal caption is not drawn as \"c:\\Tom & Jerry\"";
    EXPECT_NE(shown, Pixels(form.Mnemonic)) << "a mnemonic caption should hide its \"&\"";
}

}  // namespace
