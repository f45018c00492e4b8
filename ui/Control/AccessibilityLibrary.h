// The system's accessibility library (oleacc.dll) and the string allocator its callers
// answer through (oleaut32.dll's BSTRs), loaded on first use rather than imported.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace ui {

using SysAllocStringLenFunction = BSTR(WINAPI*)(const OLECHAR*, UINT);

struct AccessibilityLibrary {
    LPFNCREATESTDACCESSIBLEOBJECT createStdAccessibleObject = nullptr;
    LPFNLRESULTFROMOBJECT lresultFromObject = nullptr;
    SysAllocStringLenFunction sysAllocStringLen = nullptr;
};

// Loads both libraries from the system folder on the first call, which only a question
// of an assistive tool makes, and keeps them for the process's life. Null when either
// library or entry is missing; that outcome is kept too.
const AccessibilityLibrary* LoadAccessibilityLibrary() noexcept;

}  // namespace ui
