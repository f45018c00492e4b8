// Removing a folder tree, retrying deletes for a bounded time.
#include "RemoveTree.h"

#include "Handles.h"

#include <windows.h>

#include <chrono>

namespace TestSupport {
namespace {

using namespace std::chrono_literals;

// A program that has just ended may hold its executable for a moment.
constexpr auto kDeleteRetry = 2s;
constexpr auto kDeletePoll = 20ms;

void DeleteFileRetrying(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + kDeleteRetry;
    while (!::DeleteFileA(path.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND &&
           std::chrono::steady_clock::now() < deadline) {
        ::Sleep(static_cast<DWORD>(std::chrono::milliseconds(kDeletePoll).count()));
    }
}

}  // namespace

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    if (Base::UniqueFind search(::FindFirstFileA((folder + "\\*").c_str(), &found)); search) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            // Read-only entries would refuse the delete.
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileRetrying(path);
            }
        } while (::FindNextFileA(search.Get(), &found));
    }
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace TestSupport
