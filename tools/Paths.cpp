// Path and system-folder helpers.
#include "MyTools.h"

namespace MyTools {

std::string FileNameNoExt(const std::string& path) {
    const auto separator = path.find_last_of("\\:");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetSysDir() {
    char buffer[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(buffer, MAX_PATH);
    if (length == 0) return {};
    // A directory longer than the buffer reports the size it needs instead.
    return length < MAX_PATH ? std::string(buffer, length) : std::string();
}

}  // namespace MyTools
