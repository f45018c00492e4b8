// The current user's registry values as Windows' own reg.exe lists them: a reader
// independent of the setup's and of the driver's registry code.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace UiDriver {

struct RegValue {
    std::string type;  // as reg.exe names it: REG_SZ, REG_DWORD, ...
    std::string data;  // as reg.exe prints it
    bool operator==(const RegValue&) const = default;
};

inline void PrintTo(const RegValue& value, std::ostream* out) { *out << value.type << " \"" << value.data << '"'; }

// The values of HKEY_CURRENT_USER\`key` by name; nothing when the key does not exist.
// Raises DriverError when reg.exe cannot be run or does not finish in time.
std::optional<std::map<std::string, RegValue>> RegQuery(const std::string& key);

}  // namespace UiDriver
