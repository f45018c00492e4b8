// Loading oleacc.dll and oleaut32.dll from the system folder on demand.
//
// oleacc.dll is not a KnownDLL: imported, Windows could take it from the folder the setup
// was started from (a Downloads folder), and it would load at every start although only
// an assistive tool ever asks for it. Loaded here by LOAD_LIBRARY_SEARCH_SYSTEM32, it
// comes from the system folder only (by its full path there where the loader does not
// know the flag), and only once a tool asks; the import table and the start-up stay as
// they are. oleaut32.dll, a KnownDLL that oleacc itself imports, is taken the same way for
// the BSTRs the answers are written in.
#include "Control/AccessibilityLibrary.h"

#include "Handles.h"
#include "SystemLibrary.h"

namespace ui {

namespace {

template <typename Function>
Function Entry(const Base::UniqueModule& module, const char* name) noexcept {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module.Get(), name)));
}

struct LoadedLibraries {
    Base::UniqueModule oleacc{Base::LoadSystemLibrary(L"oleacc.dll")};
    Base::UniqueModule oleaut{Base::LoadSystemLibrary(L"oleaut32.dll")};
    AccessibilityLibrary entries{
        Entry<LPFNCREATESTDACCESSIBLEOBJECT>(oleacc, "CreateStdAccessibleObject"),
        Entry<LPFNLRESULTFROMOBJECT>(oleacc, "LresultFromObject"),
        Entry<SysAllocStringLenFunction>(oleaut, "SysAllocStringLen"),
    };

    bool Complete() const noexcept {
        return entries.createStdAccessibleObject && entries.lresultFromObject && entries.sysAllocStringLen;
    }
};

}  // namespace

const AccessibilityLibrary* LoadAccessibilityLibrary() noexcept {
    // Freed only at the process's end, after the COM apartment that may still hold
    // objects the library made has gone.
    static const LoadedLibraries loaded;
    return loaded.Complete() ? &loaded.entries : nullptr;
}

}  // namespace ui
