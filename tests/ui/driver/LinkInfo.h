// A shell link file as lnkinfo (liblnk, an independent .lnk parser run on the host)
// reads it: the fields it prints as "name : value".
#pragma once

#include <map>
#include <string>

namespace UiDriver {

// The fields of the link at `linkPath` (a Windows path); raises DriverError when lnkinfo
// cannot read it.
std::map<std::string, std::string> LinkFields(const std::string& linkPath);

// The bytes behind a field that the link holds in 8 bits (its target's "Local path"):
// lnkinfo reads them as windows-1252 and prints UTF-8. The link holds them in the code
// page of the program that wrote it, the setup's UTF-8; plain ASCII comes back as it is.
std::string StoredBytes(const std::string& printed);

}  // namespace UiDriver
