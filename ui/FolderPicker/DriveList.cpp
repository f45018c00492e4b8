// Listing the drives for the folder picker.
#include "FolderPicker/DriveList.h"

#include <cctype>

namespace ui {

void DriveList::Fill() {
    Clear();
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
        Add(drive);
    }
}

void DriveList::SelectDriveOf(const std::string& path) {
    if (path.empty()) return;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    for (int i = 0; i < Count(); ++i) {
        if (Item(i)[0] == letter) Select(i);
    }
}

std::string DriveList::SelectedRoot() const {
    const int index = Selected();
    if (index < 0) return {};
    return Item(index).substr(0, 2) + "\\";
}

}  // namespace ui
