// "Browse...": picking or creating another target folder.
#include "Unit2.h"

#include "Directories.h"
#include "FolderPicker/SelectDirectory.h"
#include "MyTools.h"

namespace {

// Puts the process's current directory back on every path out of the picker.
class CurrentDirectoryKept {
public:
    CurrentDirectoryKept() : saved_(Base::CurrentDirectory()) {}
    ~CurrentDirectoryKept() {
        if (!saved_.empty()) ::SetCurrentDirectoryA(saved_.c_str());
    }
    CurrentDirectoryKept(const CurrentDirectoryKept&) = delete;
    CurrentDirectoryKept& operator=(const CurrentDirectoryKept&) = delete;

private:
    std::string saved_;
};

}  // namespace

void TForm2::Button1Click() {
    std::string start = Edit1.Text();
    if (!Base::DirectoryExists(start)) start = MyTools::GetSysDir().substr(0, 3);
    if (start.empty()) start = "c:\\";

    CurrentDirectoryKept restore;
    // Whether this works is not examined: the picker lists its start folder itself, or
    // the current directory when it cannot enter it.
    ::SetCurrentDirectoryA(start.c_str());
    if (ui::SelectDirectory(start)) Edit1.SetText(start);
}
