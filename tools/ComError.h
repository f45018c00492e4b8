// The texts of failed COM calls, as the application's error box shows them.
// Errors: OleErrorText cannot fail; OleCheck raises.
#pragma once

#include <windows.h>

#include <string>

namespace MyTools {

// The system's text for `hr` without its line break, or "OLE error %.8x" when the
// system has none.
std::string OleErrorText(HRESULT hr);

// Raises PlatformError when `hr` is a failure: "<api> failed: <OleErrorText(hr)>", or the
// text alone without `api` (the shell link object's creation reports it so).
void OleCheck(HRESULT hr, const char* api = nullptr);

}  // namespace MyTools
