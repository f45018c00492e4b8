// A scratch folder for copies of the setup under other names and for install targets;
// removed with everything below it.
#pragma once

#include <string>

namespace UiDriver {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }
    // Copies `source` into the folder as `name`; answers the copy's full path.
    std::string Copy(const std::string& source, const std::string& name) const;

private:
    std::string path_;
};

// Removes `folder` with everything below it.
void RemoveTree(const std::string& folder);

}  // namespace UiDriver
