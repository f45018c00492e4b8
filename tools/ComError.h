// The texts of failed COM calls, as the application's error box shows them.
// Errors: OleErrorText cannot fail; OleCheck raises.
#pragma once

#include <windows.h>

#include <string>

namespace MyTools {

// The system's text for `hr` without its line break, or "OLE error %.8x" when the
// system has none.
std::string OleErrorText(HRESULT hr);

// Raises PlatformError(OleErrorText(hr)) when `hr` is a failure.
void OleCheck(HRESULT hr);

}  // namespace MyTools
