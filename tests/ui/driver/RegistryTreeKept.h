// Keeps a key of the current user's registry, with everything below it, as it was: read
// when the guard is made, written back in full when it ends, so that a test may delete
// the key, recreate it differently or let the setup write into it.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace UiDriver {

class RegistryTreeKept {
public:
    explicit RegistryTreeKept(std::string key);
    ~RegistryTreeKept();
    RegistryTreeKept(const RegistryTreeKept&) = delete;
    RegistryTreeKept& operator=(const RegistryTreeKept&) = delete;

    // Deletes the key and everything below it (nothing happens when it is missing).
    static void DeleteTree(const std::string& key);
    // Creates the key as a volatile one, which refuses any child key that is not volatile.
    static void CreateVolatile(const std::string& key);

    struct Value {
        std::string name;
        DWORD type = REG_NONE;
        std::string bytes;
    };
    struct Key {
        std::vector<Value> values;
        std::vector<std::pair<std::string, Key>> children;
    };

private:
    std::string key_;
    bool existed_ = false;
    Key saved_;
};

}  // namespace UiDriver
