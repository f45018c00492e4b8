// The side picture as the setup carries it: read from the executable's resources and
// decoded here, to compare with what the main window shows.
#pragma once

#include "Screenshot.h"

#include <string>

namespace UiDriver {

// Decodes the JPEG resource of `exePath`; raises DriverError when it is missing or broken.
Image SidePictureOf(const std::string& exePath);

}  // namespace UiDriver
