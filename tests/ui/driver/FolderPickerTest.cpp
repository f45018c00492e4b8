// "Browse...": the folder picker, where it opens, how its name box follows the listed
// folder, and what confirming, creating and cancelling do to the target box.
#include "FolderPicker/SelectDirectory.h"
#include "Handles.h"
#include "InstallFixture.h"
#include "MessageBoxes.h"
#include "Screenshot.h"

#include <algorithm>
#include <functional>

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::FolderExists;
namespace Ids = ui::SelectDirIds;

class FolderPickerTest : public InstallTest {
protected:
    // Opens the picker on the scratch folder (it exists, so the picker starts there).
    void Open(const std::string& target) {
        ASSERT_NO_FATAL_FAILURE(SetTarget(target));
        picker_ = OpenPicker();
        ASSERT_NE(picker_, nullptr) << "no folder picker";
    }
    HWND Item(int id) const { return Control(picker_, id); }
    std::string Name() const { return Text(Item(Ids::Name)); }
    bool PickerShown() const { return ::IsWindow(picker_) && ::IsWindowVisible(picker_); }
    void WaitUntilClosed() {
        ASSERT_TRUE(WaitUntil([&] { return !PickerShown(); })) << "the picker stayed open";
        Settle(main_);
    }
    // The "Confirm" question about a folder that does not exist.
    HWND WaitForQuestion() {
        HWND box = WaitForMessageDialog("Confirm");
        EXPECT_NE(box, nullptr) << "no question about creating the folder";
        return box;
    }
    void OpenListed(int index) { InstallTest::OpenListed(picker_, index); }

    // The picker put the process's current directory back: a relative target resolves
    // against it, and were it still the listed folder, "xy\ZELTRA" could be made there.
    void ExpectCurrentDirectoryRestored() {
        ASSERT_TRUE(FolderExists(scratch_.Path() + "\\xy"));
        ASSERT_NO_FATAL_FAILURE(SetTarget("xy\\ZELTRA"));
        ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
        ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ErrorBox)) << "installed beside the listed folder";
        HWND box = WaitForMessageDialog("Error");
        ASSERT_NE(box, nullptr);
        Answer(box, "OK");
        EXPECT_FALSE(FolderExists(scratch_.Path() + "\\xy\\ZELTRA"));
    }

    HWND picker_ = nullptr;
};

// The entries of a path in the folder list: the drive root and each folder below it.
int Depth(const std::string& path) {
    int parts = 1;
    for (std::size_t i = 3; i < path.size(); ++i)
        if (path[i] != '\\' && (path[i - 1] == '\\')) ++parts;
    return parts;
}

// The subfolders of `folder` in the order the list shows them (sorted without case).
std::vector<std::string> Subfolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    Base::UniqueFind search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(name);
    } while (::FindNextFileA(search.Get(), &found));
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return Upper(a) < Upper(b); });
    return names;
}

TEST_F(FolderPickerTest, OpensAtTheSystemDriveRootWhenTheTargetDoesNotExist) {
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path() + "\\missing"));
    SaveWindowShot(picker_, "folder-picker");
    char system[MAX_PATH] = {};
    ASSERT_GT(::GetSystemDirectoryA(system, MAX_PATH), 3u);
    EXPECT_EQ(Upper(Name()), Upper(std::string(system, 3)));

    EXPECT_EQ(Text(picker_), "Select Directory");
    EXPECT_TRUE(Centred(picker_)) << ToString(WindowPlaceOnScreen(picker_));
    const struct {
        int id;
        const char* text;
    } labels[] = {{Ids::NameLabel, "Directory &Name:"}, {Ids::FoldersLabel, "&Directories:"},
                  {Ids::DrivesLabel, "D&rives:"},       {Ids::FilesLabel, "&Files: (*.*)"},
                  {Ids::Ok, "OK"},                      {Ids::Cancel, "Cancel"}};
    for (const auto& label : labels) {
        ASSERT_NE(Item(label.id), nullptr) << label.text;
        EXPECT_EQ(Text(Item(label.id)), label.text);
    }
    EXPECT_FALSE(IsEnabled(Item(Ids::Files))) << "the file list is not greyed";
    std::vector<std::string> buttons;
    for (HWND child = ::GetWindow(picker_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (_stricmp(ClassName(child).c_str(), "Button") == 0 && IsShown(child)) buttons.push_back(Text(child));
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel"})) << "a help button or another one";
    EXPECT_FALSE(IsEnabled(main_)) << "the picker is not modal";
}

TEST_F(FolderPickerTest, NameBoxFollowsTheListedFolder) {
    ASSERT_TRUE(::CreateDirectoryA((scratch_.Path() + "\\sub").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    EXPECT_EQ(Upper(Name()), Upper(scratch_.Path()));
    const int depth = Depth(Name());
    const std::vector<std::string> below = Subfolders(scratch_.Path());
    ASSERT_EQ(Send(Item(Ids::Folders), LB_GETCOUNT), depth + static_cast<LRESULT>(below.size()))
        << "the path and its subfolders";

    OpenListed(depth + static_cast<int>(std::find(below.begin(), below.end(), "sub") - below.begin()));
    ASSERT_TRUE(WaitUntil([&] { return Upper(Name()) == Upper(scratch_.Path() + "\\sub"); })) << Name();
    OpenListed(0);  // the drive root keeps its separator
    ASSERT_TRUE(WaitUntil([&] { return Name().size() == 3; })) << Name();
    EXPECT_EQ(Name().substr(1), ":\\");

    Click(Item(Ids::Cancel));
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_EQ(Target(), scratch_.Path());
}

// Every way to leave without confirming keeps the target box and creates nothing.
struct Dismissal {
    const char* name;
    std::function<void(HWND picker)> close;
};

void PrintTo(const Dismissal& c, std::ostream* out) { *out << c.name; }

class FolderPickerCancelTest : public FolderPickerTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(FolderPickerCancelTest, KeepsTheTargetFolder) {
    ASSERT_TRUE(::CreateDirectoryA((scratch_.Path() + "\\xy").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    const std::string typed = scratch_.Path() + "\\new";
    Send(Item(Ids::Name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    GetParam().close(picker_);
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_EQ(Target(), scratch_.Path());
    EXPECT_FALSE(FolderExists(typed));
    EXPECT_TRUE(IsEnabled(MainControl(BtnDalej)));
    ExpectCurrentDirectoryRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FolderPickerCancelTest,
    ::testing::Values(Dismissal{"CancelButton", [](HWND p) { Click(Control(p, Ids::Cancel)); }},
                      Dismissal{"Esc", [](HWND p) { PressKey(p, VK_ESCAPE); }},
                      Dismissal{"CloseBox", [](HWND p) { CloseBox(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderPickerTest, ATypedNewFolderIsCreatedWithItsParentsAfterYes) {
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    const std::string typed = scratch_.Path() + "\\new\\deeper";
    ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker_, typed));
    HWND box = WaitForQuestion();
    ASSERT_NE(box, nullptr);
    const MessageBoxView view = ReadMessageBox(box);
    EXPECT_EQ(view.text, "The specified directory does not exist. Create it?");
    EXPECT_EQ(view.buttons, (std::vector<std::string>{"&Yes", "&No"}));
    ASSERT_NE(view.icon, nullptr);
    EXPECT_TRUE(ShowsSystemIcon(view.icon, IDI_QUESTION)) << "not the question icon";
    EXPECT_TRUE(Centred(box)) << ToString(WindowPlaceOnScreen(box));
    SaveWindowShot(box, "confirm-box");
    EXPECT_FALSE(FolderExists(typed)) << "created before the answer";

    PressKey(box, VK_RETURN);  // "&Yes", the default
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_TRUE(FolderExists(typed));
    EXPECT_EQ(Target(), typed);
}

TEST_F(FolderPickerTest, ATypedRelativeNameIsCreatedBelowTheListedFolder) {
    ASSERT_TRUE(::CreateDirectoryA((scratch_.Path() + "\\xy").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker_, "xy\\new"));
    HWND box = WaitForQuestion();
    ASSERT_NE(box, nullptr);
    Answer(box, "&Yes");
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_TRUE(FolderExists(scratch_.Path() + "\\xy\\new")) << "not made while the listed folder was current";
    EXPECT_EQ(Target(), "xy\\new");
}

struct Refusal {
    const char* name;
    std::function<void(HWND box)> answer;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class FolderPickerRefusalTest : public FolderPickerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FolderPickerRefusalTest, KeepsThePickerOpenWithTheTypedText) {
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    const std::string typed = scratch_.Path() + "\\new";
    ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker_, typed));
    HWND box = WaitForQuestion();
    ASSERT_NE(box, nullptr);
    GetParam().answer(box);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }));
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    EXPECT_TRUE(PickerShown());
    EXPECT_EQ(Name(), typed);
    EXPECT_FALSE(FolderExists(typed));
    Click(Item(Ids::Cancel));
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_EQ(Target(), scratch_.Path());
}

INSTANTIATE_TEST_SUITE_P(Answers, FolderPickerRefusalTest,
                         ::testing::Values(Refusal{"NoButton", [](HWND b) { Answer(b, "&No"); }},
                                           Refusal{"Esc", [](HWND b) { PressKey(b, VK_ESCAPE); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names without a folder part, confirmed with "&Yes": an empty one or one of three or
// more characters cannot be created; one of one or two characters is taken as typed.
struct BareName {
    const char* name;
    const char* typed;
    bool refused;
};

void PrintTo(const BareName& c, std::ostream* out) { *out << c.name; }

class FolderPickerBareNameTest : public FolderPickerTest, public ::testing::WithParamInterface<BareName> {};

TEST_P(FolderPickerBareNameTest, IsRefusedOrTakenAsTyped) {
    const BareName& c = GetParam();
    ASSERT_TRUE(::CreateDirectoryA((scratch_.Path() + "\\xy").c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Open(scratch_.Path()));
    ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker_, c.typed));
    HWND question = WaitForQuestion();
    ASSERT_NE(question, nullptr);
    Answer(question, "&Yes");
    if (c.refused) {
        HWND box = WaitForStandardErrorBox();
        ASSERT_NE(box, nullptr) << "no error box";
        const MessageBoxView view = ReadMessageBox(box);
        EXPECT_EQ(view.text, "Unable to create directory.");
        EXPECT_EQ(view.buttons, std::vector<std::string>{"OK"});
        ASSERT_NE(view.icon, nullptr);
        EXPECT_TRUE(ShowsSystemIcon(view.icon, IDI_HAND)) << "not the stop icon";
        SaveWindowShot(box, std::string("error-box-bare-name-") + c.name);
        Answer(box, "OK");
    }
    ASSERT_NO_FATAL_FAILURE(WaitUntilClosed());
    EXPECT_EQ(Target(), c.refused ? scratch_.Path() : std::string(c.typed));
    EXPECT_TRUE(FilesBelow(scratch_.Path()).empty());
    EXPECT_FALSE(FolderExists(scratch_.Path() + "\\" + c.typed) && *c.typed) << "created beside the listed folder";
    if (c.refused) ExpectCurrentDirectoryRestored();
}

INSTANTIATE_TEST_SUITE_P(Names, FolderPickerBareNameTest,
                         ::testing::Values(BareName{"Empty", "", true}, BareName{"ThreeCharacters", "abc", true},
                                           BareName{"TwoCharacters", "ab", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiDriver
