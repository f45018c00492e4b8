// Reading a registry subtree into memory and writing it back.
#include "RegistryTreeKept.h"

#include "Handles.h"
#include "RemoteWindow.h"

namespace UiDriver {

namespace {

using Key = RegistryTreeKept::Key;

Key Read(HKEY key) {
    Key read;
    DWORD valueCount = 0, maxName = 0, maxData = 0, childCount = 0, maxChild = 0;
    if (::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &childCount, &maxChild, nullptr, &valueCount, &maxName,
                           &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        return read;
    for (DWORD i = 0; i < valueCount; ++i) {
        std::string name(maxName + 1, '\0');
        std::string data(maxData, '\0');
        DWORD nameLength = maxName + 1, dataLength = maxData, type = REG_NONE;
        if (::RegEnumValueA(key, i, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &dataLength) != ERROR_SUCCESS)
            continue;
        name.resize(nameLength);
        data.resize(dataLength);
        read.values.push_back({name, type, data});
    }
    for (DWORD i = 0; i < childCount; ++i) {
        std::string name(maxChild + 1, '\0');
        DWORD nameLength = maxChild + 1;
        if (::RegEnumKeyExA(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        name.resize(nameLength);
        Base::UniqueKey child;
        if (::RegOpenKeyExA(key, name.c_str(), 0, KEY_READ, child.Put()) == ERROR_SUCCESS)
            read.children.emplace_back(name, Read(child.Get()));
    }
    return read;
}

void Write(HKEY parent, const std::string& name, const Key& content) {
    Base::UniqueKey key;
    if (::RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(), nullptr) !=
        ERROR_SUCCESS)
        return;
    for (const auto& value : content.values)
        ::RegSetValueExA(key.Get(), value.name.c_str(), 0, value.type,
                         reinterpret_cast<const BYTE*>(value.bytes.data()), static_cast<DWORD>(value.bytes.size()));
    for (const auto& [childName, child] : content.children) Write(key.Get(), childName, child);
}

}  // namespace

RegistryTreeKept::RegistryTreeKept(std::string key) : key_(std::move(key)) {
    Base::UniqueKey opened;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, opened.Put()) != ERROR_SUCCESS) return;
    existed_ = true;
    saved_ = Read(opened.Get());
}

RegistryTreeKept::~RegistryTreeKept() {
    try {
        DeleteTree(key_);
    } catch (const DriverError&) {
        // Written over below as far as it goes; a leftover value is better than no run.
    }
    if (existed_) Write(HKEY_CURRENT_USER, key_, saved_);
}

void RegistryTreeKept::DeleteTree(const std::string& key) {
    const LSTATUS status = ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) throw DriverError("cannot delete HKCU\\" + key);
}

void RegistryTreeKept::CreateVolatile(const std::string& key) {
    Base::UniqueKey created;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          created.Put(), nullptr) != ERROR_SUCCESS)
        throw DriverError("cannot create the volatile key HKCU\\" + key);
}

}  // namespace UiDriver
