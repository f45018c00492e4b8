// Texts read back exactly in any script: the folder picker takes the folder a user opens
// from its list's item text, and the install its folder from the folder box's text, so a
// Greek or Chinese name must come back byte for byte, also where its UTF-8 form takes
// three bytes for each UTF-16 unit.
#include "TestForm.h"

#include "Control/ComboBox.h"
#include "Control/Edit.h"
#include "Control/ListBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ItemsForm : public ui::Form {
public:
    ItemsForm() : ui::Form({"TAnyScriptTextTestForm", ui::FormBorder::ToolWindow, 300, 200, RGB(166, 202, 240), {}}) {}

    // As the picker makes them: an owner-drawn folder list and a drive list; and a
    // read-only box as the main window's folder box.
    ui::ListBox Folders;
    ui::ComboBox Drives;
    ui::Edit Folder;

protected:
    void CreateControls() override {
        Folders.Create(*this, 10, {8, 8, 200, 100}, true, false);
        Drives.Create(*this, 11, {8, 115, 200, 22});
        Folder.Create(*this, 12, {8, 145, 200, 21}, "", true);
    }
};

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// UTF-8 texts: Greek (2 bytes a letter), Chinese (3 bytes), Norwegian, mixed, and a long
// name of Chinese letters whose UTF-8 form is three times its UTF-16 length.
const std::vector<std::string> kTexts = {
    "Ζήτα",
    "中文目录",
    "Ørjan",
    "c:\\Program Files\\Varnok\\Ζήτα 中文 Ørjan",
    Repeated("中", 200),
    "",
    "plain",
};

class AnyScriptTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8)) << "the test program does not speak UTF-8";
        form.CreateHandle(nullptr);
        form.Show();
        Pump();
    }

    ItemsForm form;
};

TEST_F(AnyScriptTextTest, ListAndDropDownItemsReadBackExactly) {
    for (ui::ItemList* list : {static_cast<ui::ItemList*>(&form.Folders), static_cast<ui::ItemList*>(&form.Drives)}) {
        SCOPED_TRACE(list == &form.Folders ? "list" : "drop-down");
        list->Clear();
        for (const std::string& text : kTexts) {
            const int index = list->Add(text);
            ASSERT_GE(index, 0) << text;
            EXPECT_EQ(list->Item(index), text);
        }
        // Read again once all are in, and past the end.
        for (std::size_t i = 0; i < kTexts.size(); ++i) EXPECT_EQ(list->Item(static_cast<int>(i)), kTexts[i]);
        EXPECT_EQ(list->Item(static_cast<int>(kTexts.size())), "");
    }
}

TEST_F(AnyScriptTextTest, WindowTextsReadBackExactly) {
    for (const std::string& text : kTexts) {
        form.Folder.SetText(text);
        EXPECT_EQ(form.Folder.Text(), text);
    }
}

}  // namespace
