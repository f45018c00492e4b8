// A shell link file as lnkinfo (liblnk, an independent .lnk parser run on the host)
// reads it: the fields it prints as "name : value".
#pragma once

#include <map>
#include <string>

namespace UiDriver {

// The fields of the link at `linkPath` (a Windows path); raises DriverError when lnkinfo
// cannot read it.
std::map<std::string, std::string> LinkFields(const std::string& linkPath);

}  // namespace UiDriver
