// Unpacking the whole payload into the target folder, one gauge step per file, with the
// work's sign of life after each file and within a large one.
#include "MyTools.h"

#include "Entries.h"
#include "EntryFile.h"
#include "ImageReadGuard.h"
#include "StampHooks.h"

#include <cstddef>

namespace MyTools {

bool UnpackFiles(const std::string& folder, Base::GaugeModel& gauge, HMODULE module) noexcept {
    const Base::StampSpan stamp(Base::StampPoint::kUnpack);
    try {
        // One handler for every guarded read of the run, two for each file.
        const ReadGuardScope guards;
        // Appended even to a drive root: "c:\" gives "c:\\", which the file system accepts.
        const std::string dir = folder + "\\";
        StringList list;
        LoadResList(Payload::kListEntry, list, module);

        gauge.SetPosition(0);
        // An empty list asks for a maximum of -1, which the gauge refuses by raising.
        gauge.SetMax(static_cast<int>(list.size()) - 1);
        const std::size_t count = list.size() - 1;
        if (count > Payload::kMaxFiles) throw Base::PlatformError(Base::kRangeError);

        // Found once for every file: the same bytes each time.
        const EntryView digests = DigestTable(module);
        bool result = true;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& name = list[i];
            if (name.size() > Payload::kMaxLineLength) throw Base::PlatformError(Base::kRangeError);
            if (!WriteEntryFile(module, digests, dir, Payload::EntryName(name), name, &gauge)) {
                result = false;
                break;
            }
            gauge.SetPosition(gauge.Position() + 1);
            // At least once for each file, however small: a run of many small files takes
            // seconds as well.
            gauge.StillWorking();
        }
        // The list travels as a payload file only to be read here; it is not installed.
        ::DeleteFileA((dir + Payload::kListFile).c_str());
        return result;
    } catch (...) {
        return false;
    }
}

}  // namespace MyTools
