// The image's load configuration, for one field: the load flags the system uses when it
// resolves the image's own statically linked imports, the system folder only, never beside
// the setup (where a Downloads folder or a stick may hold anything). GNU ld does not point the header's
// load-configuration entry at this table itself; the build does that after linking
// (cmake/FinishImage.cmake).
#include <windows.h>

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY64 SystemFolderDependencies() {
    IMAGE_LOAD_CONFIG_DIRECTORY64 config{};
    config.Size = sizeof config;
    // DependentLoadFlags; mingw's headers still call the field by its old name.
    config.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return config;
}

}  // namespace

extern "C" {
// The loader knows the table by this symbol; the link keeps it (--undefined). Constant
// data: the loader reads it before any code of ours runs.
extern const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used;
constinit const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used = SystemFolderDependencies();
}
