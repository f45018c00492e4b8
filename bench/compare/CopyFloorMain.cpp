// The file system's own floor: CopyFileA of every listed payload file from the payload
// folder into the target folder.
//   bench_copy_floor.exe <payload folder> <target folder>
#include "Handles.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The list's lines; the last one is the version, not a file.
std::vector<std::string> ListedFiles(const std::string& listPath) {
    Base::UniqueFile list(::CreateFileA(listPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    std::vector<std::string> lines;
    if (!list) return lines;
    std::string text(static_cast<size_t>(::GetFileSize(list.Get(), nullptr)), '\0');
    DWORD read = 0;
    if (!::ReadFile(list.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) return lines;
    text.resize(read);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = text.find_first_not_of("\r\n", end);
        if (start == std::string::npos) break;
    }
    if (!lines.empty()) lines.pop_back();
    return lines;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc != 3) return 2;
    const std::string from = std::string(__argv[1]) + "\\", to = std::string(__argv[2]) + "\\";
    ::CreateDirectoryA(__argv[2], nullptr);
    const std::vector<std::string> files = ListedFiles(from + "file.lst");
    if (files.empty()) return 3;
    for (const std::string& name : files) {
        for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\', slash + 1))
            ::CreateDirectoryA((to + name.substr(0, slash)).c_str(), nullptr);
        if (!::CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE)) return 1;
    }
    return 0;
}
