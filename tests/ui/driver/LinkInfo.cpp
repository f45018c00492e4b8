// Running lnkinfo on the host path of a link and reading its "name : value" lines.
#include "LinkInfo.h"

#include "RemoteWindow.h"
#include "support/WineHost.h"

#include <windows.h>

namespace UiDriver {

using TestSupport::NativeResult;
using TestSupport::ParseLnkInfo;
using TestSupport::RunNative;
using TestSupport::UnixPath;

std::map<std::string, std::string> LinkFields(const std::string& linkPath) {
    const NativeResult parsed = RunNative({"lnkinfo", UnixPath(linkPath)});
    if (parsed.exitCode != 0) throw DriverError("lnkinfo cannot read " + linkPath + ":\n" + parsed.output);
    return ParseLnkInfo(parsed.output);
}

std::string StoredBytes(const std::string& printed) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, printed.data(), static_cast<int>(printed.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, printed.data(), static_cast<int>(printed.size()), wide.data(), length);
    const int size = ::WideCharToMultiByte(1252, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(1252, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace UiDriver
