// The install's stages and the status they fold into: the target folder, the unpacking,
// the old files, the Norwegian modules and the locale value. No window: the caller shows
// the outcome.
#include "MyTools.h"

#include "AnsiText.h"
#include "Directories.h"
#include "InstallRules.h"

namespace MyTools {
namespace {

bool IsFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A rename's target goes only when its source file is there to take its place: where the
// copy stopped before the source was written, the earlier installation keeps a working
// module instead of none. A file that is not there is what a deletion wants, so no outcome is
// examined.
void DeleteOldFiles(const std::string& folder) {
    for (const Payload::OldFile& old : Payload::kOldFiles) {
        if (old.onlyWith && !IsFile(folder + "\\" + old.onlyWith)) continue;
        ::DeleteFileA((folder + "\\" + old.name).c_str());
    }
}

// Every rename is attempted whatever the others did; false when any failed (its source is
// missing or its target exists).
bool RenameLanguageModules(const std::string& folder) {
    bool renamed = true;
    for (const Payload::Rename& rename : Payload::kRenames) {
        const std::string source = folder + "\\" + rename.source, target = folder + "\\" + rename.target;
        if (!::MoveFileA(source.c_str(), target.c_str())) renamed = false;
    }
    return renamed;
}

// The installed program finds its locale value by its own full path, so the value is
// named by the full path that the file system makes of folder + "\pavix.exe": a drive
// root's doubled separator collapses and a relative folder resolves as the files did.
std::string InstalledProgramPath(const std::string& folder) {
    const std::string path = folder + "\\pavix.exe";
    const std::string full = Base::ReadGrowing(
        [&](char* buffer, DWORD size) { return ::GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
    return full.empty() ? path : full;
}

}  // namespace

bool MakeTargetFolder(const std::string& folder) {
    // Whether the creation answers true is not enough: a short relative name counts as
    // made without being made, so the folder itself is looked at again.
    if (!Base::DirectoryExists(folder)) Base::ForceDirectories(folder);
    return Base::DirectoryExists(folder);
}

InstallStatus InstallIntoFolder(const std::string& folder, Base::GaugeModel& gauge, HMODULE module,
                                const std::string& localesKey) {
    InstallStatus status = InstallStatus::CopyFailed;
    if (UnpackFiles(folder, gauge, module)) status = InstallStatus::Installed;
    // The gauge has stepped once for each file written. Where none was (the list could not
    // be read or was damaged, or the first file failed), the files of an earlier
    // installation stay: deleted, nothing would take their place, and a working program
    // would be left broken. The renames then fail for want of their sources, as before.
    if (gauge.Position() > 0) DeleteOldFiles(folder);
    if (!RenameLanguageModules(folder)) status = InstallStatus::LanguageFilesFailed;
    if (!RegWriteString(localesKey, InstalledProgramPath(folder), "DLL")) status = InstallStatus::RegistryFailed;
    return status;
}

}  // namespace MyTools
