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

TempFolder::~TempFolder() {
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // A program just ended may hold its executable for a moment.
        do {
            const std::string file = path_ + "\\" + found.cFileName;
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                WaitUntil([&] { return ::DeleteFileA(file.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND; }, 2s);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(path_.c_str());
}

std::string TempFolder::Copy(const std::string& source, const std::string& name) const {
    std::string target = path_ + "\\" + name;
    if (!::CopyFileA(source.c_str(), target.c_str(), FALSE)) throw DriverError("cannot copy " + source);
    return target;
}

}  // namespace UiDriver
