// Writing one string value into the current user's registry.
#include "MyTools.h"

#include "Handles.h"

namespace MyTools {

bool RegWriteString(const std::string& key, const std::string& name, const std::string& value) noexcept {
    Base::UniqueKey opened;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, opened.Put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The stored size includes the terminating zero.
    return ::RegSetValueExA(opened.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace MyTools
