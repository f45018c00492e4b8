// The select-directory dialog: an edit box for the folder name, the folder tree of the
// listed folder, a drive list and the (greyed) files of the listed folder. While it is
// open the process's current directory follows the listed folder, so a typed relative
// name means a folder below the one listed.
#pragma once

#include <string>

namespace ui {

// Control ids of the dialog (window class "TSelectDirDlg"), for assistive tools and tests.
namespace SelectDirIds {
inline constexpr const char* kClass = "TSelectDirDlg";
enum : int {
    NameLabel = 501,
    Name = 502,
    FoldersLabel = 503,
    Folders = 504,
    FilesLabel = 505,
    Files = 506,
    DrivesLabel = 507,
    Drives = 508,
    Ok = 509,
    Cancel = 510,
};
}  // namespace SelectDirIds

// Opens the dialog listing `directory`. A typed folder that does not exist is created,
// with all missing parents, after the user confirmed it; true when the user confirmed,
// with `directory` set to the edit box's text exactly as typed. The creation raises
// PlatformError("Unable to create directory") for an empty or bare relative name, and
// `directory` is then left as it was.
bool SelectDirectory(std::string& directory);

}  // namespace ui
