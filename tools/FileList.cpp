// The payload store's file list: the module that holds the store, and reading the list.
#include "MyTools.h"

#include "Entries.h"
#include "ListText.h"

namespace MyTools {

HMODULE OwnModule() noexcept { return ::GetModuleHandleA(nullptr); }

void LoadResList(const std::string& name, StringList& list, HMODULE module) {
    list.clear();
    // Only the checked copy is split: a list with a damaged byte would name fewer files,
    // or other ones, and still look whole.
    const std::string text = CheckedEntryCopy(module, name);
    list = Payload::SplitLines(text.data(), text.size());
}

}  // namespace MyTools
