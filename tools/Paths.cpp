// Path and system-folder helpers.
#include "MyTools.h"

#include "AnsiText.h"

namespace MyTools {

std::string FileNameNoExt(const std::string& path) {
    const auto separator = path.find_last_of("\\:");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetSysDir() {
    return Base::ReadGrowing([](char* buffer, DWORD size) { return ::GetSystemDirectoryA(buffer, size); });
}

}  // namespace MyTools
