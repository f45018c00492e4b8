// The select-directory dialog form.
#include "SelectDirectory.h"

#include "AnsiText.h"
#include "Application.h"
#include "Button.h"
#include "ComboBox.h"
#include "Directories.h"
#include "Edit.h"
#include "Form.h"
#include "Handles.h"
#include "Label.h"
#include "ListBox.h"
#include "MessageDialog.h"
#include "ModalResult.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace ui {

namespace {

constexpr int kIndent = 10;
constexpr int kItemHeight = 16;

// "C:\a\b" -> {"c:\", "a", "b"}; the root as the list shows it.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    if (path.size() < 2) return parts;
    std::string root = path.substr(0, 2) + "\\";
    root[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(root[0])));
    parts.push_back(root);
    std::size_t start = 3;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    // The names are in the process's code page, which need not be the user locale's.
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | LOCALE_USE_CP_ACP, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
}

// A name of that many bytes may have been cut to fit the search's fixed field: a long
// name in UTF-8 takes up to three times its length.
constexpr std::size_t kMaybeCut = MAX_PATH - 2 * MyTools::kAnsiBytesPerChar;

// The entries of `folder`: its subfolders or its files, sorted without regard to case.
std::vector<std::string> Entries(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    MyTools::UniqueFind search(::FindFirstFileA((prefix + "*.*").c_str(), &found));
    if (!search) return names;
    do {
        const std::string name(found.cFileName, ::strnlen(found.cFileName, sizeof found.cFileName));
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name == "." || name == ".." || isFolder != folders) continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        // A cut name would lead to another folder or none; such an entry is left out.
        if (name.size() >= kMaybeCut &&
            ::GetFileAttributesA((prefix + name).c_str()) == INVALID_FILE_ATTRIBUTES) {
            continue;
        }
        names.push_back(name);
    } while (::FindNextFileA(search.Get(), &found));
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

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
        folders_.Create(*this, Folders, {8, 70, 164, 150}, true, false);
        folders_.SetItemHeight(kItemHeight);
        folders_.OnDrawItem = [this](const DRAWITEMSTRUCT& item) { DrawFolder(item); };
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

        FillDrives();
        if (!ListFolder(start_)) ListFolder(MyTools::CurrentDirectory());
    }

private:
    // Lists `folder` and makes it the current directory; false when it cannot be entered.
    bool ListFolder(const std::string& folder) {
        if (folder.empty() || !::SetCurrentDirectoryA(folder.c_str())) return false;
        listed_ = MyTools::CurrentDirectory();
        const std::vector<std::string> parts = PathParts(listed_);
        folders_.Clear();
        for (std::size_t i = 0; i < parts.size(); ++i) folders_.Add(parts[i], static_cast<LPARAM>(i));
        currentIndex_ = static_cast<int>(parts.size()) - 1;
        for (const std::string& child : Entries(listed_, true)) folders_.Add(child, static_cast<LPARAM>(parts.size()));
        folders_.Select(currentIndex_);
        files_.Clear();
        for (const std::string& file : Entries(listed_, false)) files_.Add(file);
        // The edit box always shows the listed folder after the list changed.
        name_.SetText(listed_);
        SelectDrive();
        return true;
    }

    std::string ItemPath(int index) const {
        if (index > currentIndex_) return (listed_.size() == 3 ? listed_ : listed_ + "\\") + folders_.Item(index);
        std::string path;
        for (int i = 0; i <= index; ++i) {
            if (i > 1) path += '\\';
            path += folders_.Item(i);
        }
        return path;
    }

    void OpenSelectedFolder() {
        const int index = folders_.Selected();
        if (index >= 0) ListFolder(ItemPath(index));
    }

    void FillDrives() {
        drives_.Clear();
        const DWORD mask = ::GetLogicalDrives();
        for (int i = 0; i < 26; ++i) {
            if (!(mask & (1u << i))) continue;
            std::string drive = std::string(1, static_cast<char>('a' + i)) + ":";
            // A label has at most 32 characters, so even in UTF-8 it fits.
            char label[MAX_PATH] = "";
            const UINT type = ::GetDriveTypeA((drive + "\\").c_str());
            if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
                if (::GetVolumeInformationA((drive + "\\").c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0) &&
                    label[0]) {
                    drive += std::string(" [") + label + "]";
                }
            }
            drives_.Add(drive);
        }
    }

    void SelectDrive() {
        if (listed_.empty()) return;
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(listed_[0])));
        for (int i = 0; i < drives_.Count(); ++i) {
            if (drives_.Item(i)[0] == letter) drives_.Select(i);
        }
    }

    void ChangeDrive() {
        const int index = drives_.Selected();
        if (index < 0) return;
        const std::string root = drives_.Item(index).substr(0, 2) + "\\";
        if (!ListFolder(root)) {
            MessageDlg("Drive " + root.substr(0, 2) + " is not ready.", DialogType::Error, DialogButtons::Ok);
            SelectDrive();
        }
    }

    // "OK": a folder that exists (a relative name counts from the listed folder) is taken
    // at once; a missing one only after the user agreed to create it.
    void Confirm() {
        const std::string typed = name_.Text();
        if (MyTools::DirectoryExists(typed) ||
            MessageDlg("The specified directory does not exist. Create it?", DialogType::Confirmation,
                       DialogButtons::YesNo) == mrYes) {
            SetModalResult(mrOk);
        }
    }

    void DrawFolder(const DRAWITEMSTRUCT& item) {
        if (item.itemID == static_cast<UINT>(-1)) return;
        HDC dc = item.hDC;
        SavedDcState keep(dc);
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        const int level = static_cast<int>(item.itemData);
        const bool open = static_cast<int>(item.itemID) <= currentIndex_;
        ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(COLOR_WINDOW));

        // A small folder drawn with the pen: open for the listed folder and its parents.
        auto s = [this](int value) { return Scaled(value); };
        const int x = item.rcItem.left + s(2 + level * kIndent);
        const int y = item.rcItem.top + s(3);
        HBRUSH yellow = Brushes().Get(RGB(255, 224, 128));
        ::SelectObject(dc, yellow);
        ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        ::Rectangle(dc, x, y + s(1), x + s(6), y + s(4));
        ::Rectangle(dc, x, y + s(3), x + s(14), y + s(11));
        if (open) {
            ::MoveToEx(dc, x + s(2), y + s(10), nullptr);
            ::LineTo(dc, x + s(4), y + s(6));
            ::LineTo(dc, x + s(15), y + s(6));
        }

        RECT text = item.rcItem;
        text.left = x + s(18);
        // GDI reads 8-bit texts in the system's code page, not in the process's (UTF-8).
        const std::string label = folders_.Item(static_cast<int>(item.itemID));
        const std::wstring name = MyTools::Widen(label);
        SIZE extent{};
        ::SelectObject(dc, Fonts().ForText(Font(), label));
        ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
        text.right = std::min<LONG>(text.right, text.left + extent.cx + s(4));
        ::FillRect(dc, &text, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        text.left += s(2);
        ::DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &text);
    }

    std::string start_;
    std::string listed_;
    int currentIndex_ = 0;
    Label nameLabel_;
    Edit name_;
    Label foldersLabel_;
    ListBox folders_;
    Label filesLabel_;
    ListBox files_;
    Label drivesLabel_;
    ComboBox drives_;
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
    if (!MyTools::DirectoryExists(chosen)) MyTools::ForceDirectories(chosen);
    directory = chosen;
    return true;
}

}  // namespace ui
