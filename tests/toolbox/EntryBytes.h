// The bytes of this test program's own packed resources, for comparing with what an
// extraction wrote.
#pragma once

#include <string>

// The bytes of an RT_RCDATA entry of this program.
std::string EntryBytes(const char* entry);
