// Keeps one value of the current user's registry as it was: saved when the guard is
// made, written back (or deleted again, if it was missing) when the guard ends.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace TestSupport {

class RegistryValueGuard {
public:
    RegistryValueGuard(std::string key, std::string name) : key_(std::move(key)), name_(std::move(name)) {
        HKEY opened = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
        DWORD size = 0;
        if (::RegQueryValueExA(opened, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            data_.resize(size);
            existed_ = ::RegQueryValueExA(opened, name_.c_str(), nullptr, &type_,
                                          reinterpret_cast<BYTE*>(data_.data()), &size) == ERROR_SUCCESS;
            data_.resize(size);
        }
        ::RegCloseKey(opened);
    }
    ~RegistryValueGuard() {
        if (existed_) {
            Set(key_, name_, type_, data_);
        } else {
            Delete(key_, name_);
        }
    }
    RegistryValueGuard(const RegistryValueGuard&) = delete;
    RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

    // Raw bytes of any type, written as they stand.
    static void Set(const std::string& key, const std::string& name, DWORD type, const std::string& bytes) {
        HKEY opened = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                              nullptr) != ERROR_SUCCESS) {
            return;
        }
        ::RegSetValueExA(opened, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
        ::RegCloseKey(opened);
    }
    // A string value with its terminating zero.
    static void SetString(const std::string& key, const std::string& name, const std::string& value,
                          DWORD type = REG_SZ) {
        Set(key, name, type, std::string(value.c_str(), value.size() + 1));
    }
    static void Delete(const std::string& key, const std::string& name) {
        HKEY opened = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return;
        ::RegDeleteValueA(opened, name.c_str());
        ::RegCloseKey(opened);
    }

private:
    std::string key_;
    std::string name_;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::string data_;
};

}  // namespace TestSupport
