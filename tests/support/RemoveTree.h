// Removing a folder with everything below it, also read-only files and the executable
// of a program that has only just ended.
#pragma once

#include <string>

namespace TestSupport {

// Best effort: what cannot be removed stays, so that cleanup never fails a test.
void RemoveTree(const std::string& folder);

}  // namespace TestSupport
