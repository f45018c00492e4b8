// The lookup of a resource's bytes.
#include "ResourceBytes.h"

#include "StampHooks.h"

namespace Base {

bool FindResourceBytes(HMODULE module, const char* name, const char* type, const char*& data, DWORD& size) noexcept {
    const StampSpan stamp(StampPoint::kFindResource);
    HRSRC info = ::FindResourceA(module, name, type);
    if (!info) return false;
    HGLOBAL loaded = ::LoadResource(module, info);
    if (!loaded) return false;
    data = static_cast<const char*>(::LockResource(loaded));
    size = ::SizeofResource(module, info);
    return data != nullptr || size == 0;
}

}  // namespace Base
