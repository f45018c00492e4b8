// Running lnkinfo on the host path of a link and reading its "name : value" lines.
#include "LinkInfo.h"

#include "RemoteWindow.h"
#include "toolbox/WineHost.h"

namespace UiDriver {

std::map<std::string, std::string> LinkFields(const std::string& linkPath) {
    const NativeResult parsed = RunNative({"lnkinfo", UnixPath(linkPath)});
    if (parsed.exitCode != 0) throw DriverError("lnkinfo cannot read " + linkPath + ":\n" + parsed.output);
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < parsed.output.size()) {
        std::size_t end = parsed.output.find('\n', start);
        if (end == std::string::npos) end = parsed.output.size();
        const std::string line = parsed.output.substr(start, end - start);
        start = end + 1;
        // Names hold no colon; values may ("C:\\...").
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        if (!value.empty() && value.back() == '\r') value.pop_back();
        fields.emplace(name, value);
    }
    return fields;
}

}  // namespace UiDriver
