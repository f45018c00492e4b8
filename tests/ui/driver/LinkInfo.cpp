// The fields of a link as lnkinfo reads it, and the 8-bit bytes behind a printed one.
#include "LinkInfo.h"

#include "RemoteWindow.h"
#include "support/LnkInfo.h"

#include <windows.h>

namespace UiDriver {

std::map<std::string, std::string> LinkFields(const std::string& linkPath) {
    const TestSupport::LnkInfoRun read = TestSupport::RunLnkInfo(linkPath);
    if (read.exitCode != 0) throw DriverError("lnkinfo cannot read " + linkPath + ":\n" + read.output);
    return read.fields;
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
