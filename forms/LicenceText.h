// The wording of the licence agreement, one string per line.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& LicenceText();
