// Writing one payload entry out as a file, once its bytes are checked.
#include "EntryFile.h"
#include "MyTools.h"

#include "Directories.h"
#include "FreshFile.h"
#include "Handles.h"
#include "StampHooks.h"

#include <algorithm>

namespace MyTools {

bool ExtractResFile(HMODULE module, const std::string& folder, const std::string& entry,
                    const std::string& fileName) noexcept {
    return WriteEntryFile(module, DigestTable(module), folder, entry, fileName);
}

bool WriteEntryFile(HMODULE module, const EntryView& digests, const std::string& folder, const std::string& entry,
                    const std::string& fileName, const Base::GaugeModel* progress) noexcept {
    const Base::StampSpan stamp(Base::StampPoint::kWriteEntry);
    try {
        EntryView view;
        if (!FindEntry(module, entry.c_str(), view)) return false;
        // Damaged bytes are never installed: nothing is created for an entry that fails.
        if (!EntryIntact(digests, entry, view, progress)) return false;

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
        // Straight from the mapped image, in one write where there is no sign of life to
        // give, otherwise a piece at a time. A full disk can answer success with fewer
        // bytes written, so each count is checked too.
        const DWORD piece = progress ? kPieceSize : view.size;
        for (DWORD offset = 0; offset < view.size;) {
            const DWORD length = std::min(piece, view.size - offset);
            DWORD written = 0;
            if (!::WriteFile(file.Get(), view.data + offset, length, &written, nullptr) || written != length) {
                // A file with other bytes than its entry's is never left behind, even where
                // it replaced a good one: a missing file shows, a wrong one may not.
                DiscardFreshFile(file, path.c_str());
                return false;
            }
            offset += length;
            if (progress && offset < view.size) progress->StillWorking();
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace MyTools
