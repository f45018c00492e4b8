// The folder picker's drive list: every drive letter the system has, fixed drives with
// their volume label ("c: [SYSTEM]").
#pragma once

#include "Control/ComboBox.h"

#include <string>

namespace ui {

class DriveList : public ComboBox {
public:
    // Lists the drives there are now.
    void Fill();
    // Selects the drive that `path` lies on.
    void SelectDriveOf(const std::string& path);
    // The selected drive's root ("d:\"), or an empty text when none is selected.
    std::string SelectedRoot() const;
};

}  // namespace ui
