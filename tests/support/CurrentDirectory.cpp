// Moving the current directory and putting it back.
#include "CurrentDirectory.h"

#include <windows.h>

#include <stdexcept>

namespace TestSupport {

CurrentDirectoryMoved::CurrentDirectoryMoved(const std::string& folder) {
    char buffer[MAX_PATH];
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    if (length == 0 || length >= MAX_PATH) throw std::runtime_error("cannot read the current directory");
    saved_.assign(buffer, length);
    entered_ = ::SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

CurrentDirectoryMoved::~CurrentDirectoryMoved() { ::SetCurrentDirectoryA(saved_.c_str()); }

}  // namespace TestSupport
