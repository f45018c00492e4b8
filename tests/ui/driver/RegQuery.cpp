// Running "reg.exe query" and reading its value lines.
#include "RegQuery.h"

#include "RemoteWindow.h"
#include "Wait.h"
#include "support/CapturedRun.h"

#include <stdexcept>

namespace UiDriver {

std::optional<std::map<std::string, RegValue>> RegQuery(const std::string& key) {
    TestSupport::CapturedRun run;
    try {
        run = TestSupport::RunCaptured("reg.exe query \"HKEY_CURRENT_USER\\" + key + "\"", kWindowTimeout);
    } catch (const std::runtime_error& error) {
        throw DriverError(error.what());
    }
    if (run.exitCode != 0) return std::nullopt;
    // A value line: four spaces, the name, four spaces, the type, four spaces, the data.
    std::map<std::string, RegValue> values;
    const std::string separator = "    ";
    for (const std::string& raw : Lines(run.output)) {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(separator, 0) != 0) continue;
        const auto typeAt = line.find(separator + "REG_", separator.size());
        if (typeAt == std::string::npos) continue;
        const std::string name = line.substr(separator.size(), typeAt - separator.size());
        const auto dataAt = line.find(separator, typeAt + separator.size());
        const std::string type = line.substr(typeAt + separator.size(),
                                             dataAt == std::string::npos ? std::string::npos
                                                                         : dataAt - typeAt - separator.size());
        const std::string data = dataAt == std::string::npos ? "" : line.substr(dataAt + separator.size());
        values[name == "(Default)" ? "" : name] = {type, data};
    }
    return values;
}

}  // namespace UiDriver
