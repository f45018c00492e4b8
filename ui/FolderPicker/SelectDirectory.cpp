// The select-directory dialog form and its modal showing.
#include "FolderPicker/SelectDirectory.h"

#include "Control/Button.h"
#include "Control/Edit.h"
#include "Control/Label.h"
#include "Directories.h"
#include "FolderPicker/DriveList.h"
#include "FolderPicker/FolderEntries.h"
#include "FolderPicker/FolderTree.h"
#include "MessageBoxes/MessageDialog.h"
#include "Window/Application.h"
#include "Window/Form.h"
#include "Window/ModalResult.h"

namespace ui {

namespace {

// Ties the folder tree, the files of the listed folder, the drive list and the name box
// together: whichever the user moves, the others follow the newly listed folder.
class TSelectDirDlg : public Form {
public:
    explicit TSelectDirDlg(std::string start)
        : Form({SelectDirIds::kClass, FormBorder::Single, 352, 276, ::GetSysColor(COLOR_BTNFACE), FontSpec{}}),
          start_(std::move(start)) {}

    // The folder name as typed in the edit box.
    std::string Typed() const { return name_.Text(); }

protected:
    void CreateControls() override {
        using namespace SelectDirIds;
        SetText("Select Directory");
        nameLabel_.Create(*this, NameLabel, {8, 8, 336, 14}, "Directory &Name:");
        name_.Create(*this, Name, {8, 24, 336, 21}, "", false);
        // A box to type in, not the dialog's face.
        name_.SetColor(::GetSysColor(COLOR_WINDOW));
        foldersLabel_.Create(*this, FoldersLabel, {8, 54, 164, 14}, "&Directories:");
        folders_.Create(*this, Folders, {8, 70, 164, 150});
        folders_.OnDoubleClick = [this] { OpenSelectedFolder(); };
        filesLabel_.Create(*this, FilesLabel, {180, 54, 164, 14}, "&Files: (*.*)");
        files_.Create(*this, Files, {180, 70, 164, 150}, false, false);
        files_.SetEnabled(false);
        drivesLabel_.Create(*this, DrivesLabel, {8, 228, 164, 14}, "D&rives:");
        drives_.Create(*this, Drives, {8, 244, 164, 22});
        drives_.OnChange = [this] { ChangeDrive(); };
        nameLabel_.SetFocusControl(name_);
        foldersLabel_.SetFocusControl(folders_);
        filesLabel_.SetFocusControl(files_);
        drivesLabel_.SetFocusControl(drives_);
        ok_.Create(*this, Ok, {182, 243, 75, 25}, "OK");
        ok_.SetDefault(true);
        ok_.OnClick = [this] { Confirm(); };
        cancel_.Create(*this, Cancel, {269, 243, 75, 25}, "Cancel");
        cancel_.SetCancel(true);
        cancel_.SetModalResult(mrCancel);
        SetTabOrder({&name_, &folders_, &drives_, &ok_, &cancel_});

        drives_.Fill();
        if (!ListFolder(start_)) ListFolder(Base::CurrentDirectory());
    }

private:
    // Lists `folder` and makes it the current directory; false when it cannot be entered.
    bool ListFolder(const std::string& folder) {
        if (folder.empty() || !::SetCurrentDirectoryA(folder.c_str())) return false;
        const std::string listed = Base::CurrentDirectory();
        folders_.List(listed);
        files_.Clear();
        for (const std::string& file : FolderEntries(listed, EntryKind::Files)) files_.Add(file);
        // The edit box always shows the listed folder after the list changed.
        name_.SetText(listed);
        drives_.SelectDriveOf(listed);
        return true;
    }

    void OpenSelectedFolder() {
        const int index = folders_.Selected();
        if (index >= 0) ListFolder(folders_.PathOf(index));
    }

    void ChangeDrive() {
        const std::string root = drives_.SelectedRoot();
        if (root.empty()) return;
        if (!ListFolder(root)) {
            MessageDlg("Drive " + root.substr(0, 2) + " is not ready.", DialogType::Error, DialogButtons::Ok);
            drives_.SelectDriveOf(folders_.Listed());
        }
    }

    // "OK": a folder that exists (a relative name counts from the listed folder) is taken
    // at once; a missing one only after the user agreed to create it.
    void Confirm() {
        const std::string typed = name_.Text();
        if (Base::DirectoryExists(typed) ||
            MessageDlg("The specified directory does not exist. Create it?", DialogType::Confirmation,
                       DialogButtons::YesNo) == mrYes) {
            SetModalResult(mrOk);
        }
    }

    std::string start_;
    Label nameLabel_;
    Edit name_;
    Label foldersLabel_;
    FolderTree folders_;
    Label filesLabel_;
    ListBox files_;
    Label drivesLabel_;
    DriveList drives_;
    Button ok_;
    Button cancel_;
};

}  // namespace

bool SelectDirectory(std::string& directory) {
    std::string chosen;
    {
        TSelectDirDlg dialog(directory);
        Application* app = Application::Instance();
        dialog.CreateHandle(app ? app->Handle() : nullptr);
        if (dialog.ShowModal() != mrOk) return false;
        chosen = dialog.Typed();
    }
    // Created after the dialog closed and while the current directory is still the
    // listed folder, so that a relative name lands below it. Whether it could be made is
    // not reported: the caller looks at the folder itself before it writes there.
    if (!Base::DirectoryExists(chosen)) Base::ForceDirectories(chosen);
    directory = chosen;
    return true;
}

}  // namespace ui
