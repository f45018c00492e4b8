// Running lnkinfo on the host path of a link and reading its "name : value" lines.
#include "LinkInfo.h"

#include "RemoteWindow.h"
#include "support/WineHost.h"

namespace UiDriver {

std::map<std::string, std::string> LinkFields(const std::string& linkPath) {
    const NativeResult parsed = RunNative({"lnkinfo", UnixPath(linkPath)});
    if (parsed.exitCode != 0) throw DriverError("lnkinfo cannot read " + linkPath + ":\n" + parsed.output);
    return ParseLnkInfo(parsed.output);
}

}  // namespace UiDriver
