// Finding a resource of a module: its bytes where the module's image holds them, with
// no copy made (the payload's entries, the side picture, the icons' directories).
#pragma once

#include <windows.h>

namespace Base {

// Resource `name` of `type` in `module` (either may be an id made with MAKEINTRESOURCEA):
// `data` and `size` are its bytes. False when the module has no such resource or it cannot
// be loaded; an empty resource is found, and its data may then be null.
bool FindResourceBytes(HMODULE module, const char* name, const char* type, const char*& data, DWORD& size) noexcept;

}  // namespace Base
