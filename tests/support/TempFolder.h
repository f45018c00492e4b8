// A fresh folder under the Windows temporary folder for one test, removed with
// everything in it when the object ends.
#pragma once

#include <string>

namespace TestSupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder without a trailing separator.
    const std::string& Path() const noexcept { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    // Copies `source` into the folder as `name`; answers the copy's full path.
    std::string Copy(const std::string& source, const std::string& name) const;

private:
    std::string path_;
};

}  // namespace TestSupport
