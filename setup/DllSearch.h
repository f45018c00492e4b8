// Where the setup's process looks for the DLLs it loads by name.
#pragma once

namespace Setup {

// Restricts every later DLL load by name to the system folder, so that a DLL put beside
// the setup (a Downloads folder, a stick) is never loaded into it. Called first thing,
// before anything that may load a DLL.
void RestrictDllSearchToSystemFolder() noexcept;

}  // namespace Setup
