// Scratch folders under the Windows temporary folder.
#include "TempFolder.h"

#include "RemoveTree.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace TestSupport {

TempFolder::TempFolder() {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    // The process id keeps parallel test programs apart; the counter, the folders of one
    // program. A folder left by an earlier process with the same id is stepped over.
    static std::atomic<unsigned> counter = 0;
    for (;;) {
        path_ = std::string(base) + "setup-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        if (::CreateDirectoryA(path_.c_str(), nullptr)) return;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + path_);
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Copy(const std::string& source, const std::string& name) const {
    std::string target = *this / name;
    if (!::CopyFileA(source.c_str(), target.c_str(), FALSE)) throw std::runtime_error("cannot copy " + source);
    return target;
}

}  // namespace TestSupport
