// The payload store: reading the file list and writing one entry out as a file.
#include "MyTools.h"

#include "Directories.h"
#include "Entries.h"
#include "FreshFile.h"
#include "Handles.h"
#include "ListText.h"
#include "ResourceBytes.h"
#include "StampHooks.h"

namespace MyTools {

bool FindEntry(HMODULE module, const char* name, EntryView& view) noexcept {
    return Base::FindResourceBytes(module, name, RT_RCDATA, view.data, view.size);
}

HMODULE OwnModule() noexcept { return ::GetModuleHandleA(nullptr); }

void LoadResList(const std::string& name, StringList& list, HMODULE module) {
    list.clear();
    // Only the checked copy is split: a list with a damaged byte would name fewer files,
    // or other ones, and still look whole.
    const std::string text = CheckedEntryCopy(module, name);
    list = Payload::SplitLines(text.data(), text.size());
}

bool ExtractResFile(HMODULE module, const std::string& folder, const std::string& entry,
                    const std::string& fileName) noexcept {
    return WriteEntryFile(module, DigestTable(module), folder, entry, fileName);
}

bool WriteEntryFile(HMODULE module, const EntryView& digests, const std::string& folder, const std::string& entry,
                    const std::string& fileName) noexcept {
    const Base::StampSpan stamp(Base::StampPoint::kWriteEntry);
    try {
        EntryView view;
        if (!FindEntry(module, entry.c_str(), view)) return false;
        // Damaged bytes are never installed: nothing is created for an entry that fails.
        if (!EntryIntact(digests, entry, view)) return false;

        const std::string path = folder + fileName;
        Base::UniqueFile file = CreateFreshFile(path.c_str());
        if (!file) {
            // The subfolder is made only when the file could not be created: looking for
            // an existing one cost each file of a large tree more than all the rest of its
            // checks together. Made then whatever the failure, and the file tried once
            // more, so the folders left behind are those that making them first leaves.
            const std::string subfolder = Base::ExtractFilePath(fileName);
            if (subfolder.empty() || !Base::ForceDirectories(folder + subfolder)) return false;
            file = CreateFreshFile(path.c_str());
            if (!file) return false;
        }
        // One write straight from the mapped image. A full disk can answer success with
        // fewer bytes written, so the count is checked too.
        DWORD written = 0;
        if (view.size > 0 && (!::WriteFile(file.Get(), view.data, view.size, &written, nullptr) ||
                              written != view.size)) {
            // A file with other bytes than its entry's is never left behind, even where it
            // replaced a good one: a missing file shows, a wrong one may not.
            DiscardFreshFile(file, path.c_str());
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace MyTools
