// Scratch folders under the Windows temporary folder.
#include "TempFolder.h"

#include "RemoteWindow.h"
#include "Wait.h"

#include <windows.h>

namespace UiDriver {

TempFolder::TempFolder() {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    for (unsigned n = ::GetTickCount();; ++n) {
        path_ = std::string(base) + "setup-ui-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(n);
        if (::CreateDirectoryA(path_.c_str(), nullptr)) return;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) throw DriverError("cannot create " + path_);
    }
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
                continue;
            }
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A program just ended may hold its executable for a moment.
            WaitUntil([&] { return ::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND; }, 2s);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Copy(const std::string& source, const std::string& name) const {
    std::string target = path_ + "\\" + name;
    if (!::CopyFileA(source.c_str(), target.c_str(), FALSE)) throw DriverError("cannot copy " + source);
    return target;
}

}  // namespace UiDriver
