// The setup toolbox: routines with no window of their own that the forms call.
// Reading the payload store, unpacking with progress, the install's stages, shell
// shortcuts, and small path, system-folder and registry helpers. Strings are 8-bit ANSI
// throughout.
//
// Errors: each routine answers a Boolean and never raises, or raises PlatformError with
// the message the standard error box shows; which one is said with each. Callers use
// what it answers.
#pragma once

#include "GaugeModel.h"
#include "PayloadRules.h"
#include "PlatformError.h"

#include <windows.h>

#include <string>
#include <vector>

namespace MyTools {

using StringList = std::vector<std::string>;

// The module whose resources form the payload store: the running executable.
HMODULE OwnModule() noexcept;

// Empties `list` and fills it with the lines of the RT_RCDATA entry `name`, once its bytes
// match the build's digest for it.
// Raises: PlatformError("Resource <name> not found") when the entry is missing,
// PlatformError("Resource <name> is damaged") when it has no digest or another one, and
// the system's text for a failed page read when the image cannot be read.
void LoadResList(const std::string& name, StringList& list, HMODULE module = OwnModule());

// Writes entry `entry` of `module` to folder + fileName (folder ends in "\"), after
// checking its bytes against the build's digest table. Answers false on any failure,
// also for an entry without a digest or with damaged bytes (nothing is written then);
// never raises.
bool ExtractResFile(HMODULE module, const std::string& folder, const std::string& entry,
                    const std::string& fileName) noexcept;

// Writes every listed file into `folder`, one gauge step per file, and gives the gauge's
// sign of life (StillWorking) after each file and within a large one. Answers whether all
// were written; never raises.
bool UnpackFiles(const std::string& folder, Base::GaugeModel& gauge, HMODULE module = OwnModule()) noexcept;

// How an install ended: success, or the last stage that failed in the order unpacking,
// language modules, registry (a later failure overwrites an earlier one).
enum class InstallStatus : int {
    Installed = 1,
    CopyFailed = -333,
    LanguageFilesFailed = -444,
    RegistryFailed = -222,
};

// The key, below HKEY_CURRENT_USER, that holds the installed program's locale value.
inline constexpr const char* kLocalesKey = "SOFTWARE\\Borland\\Locales";

// Creates `folder` with its missing parents when it does not exist; answers whether it
// exists afterwards.
// Raises: PlatformError("Unable to create directory") for a relative name that has no
// parent to create it in.
bool MakeTargetFolder(const std::string& folder);

// The install into the existing `folder`, stage by stage: unpacking (one gauge step per
// file), removal of old files, the Norwegian modules' renames and the locale value under
// HKEY_CURRENT_USER\`localesKey`. Every stage runs whatever failed before it; answers the
// status they fold into. Raises nothing of its own.
InstallStatus InstallIntoFolder(const std::string& folder, Base::GaugeModel& gauge, HMODULE module = OwnModule(),
                                const std::string& localesKey = kLocalesKey);

// Writes one shell link to `target`, on the desktop or in the Start-menu group.
// Raises: PlatformError when the link object cannot be made or set up, or a "Shell
// Folders" value is not a string. A link the shell cannot save is not reported.
void CreateShortcut(const std::string& target, const std::string& arguments,
                    const std::string& workingDir, const std::string& group, bool desktop);

// The file-name part of `path` without its extension. Cannot fail.
std::string FileNameNoExt(const std::string& path);

// The Windows system directory, or "" when it cannot be read; never raises.
std::string GetSysDir();

// Stores `value` as REG_SZ `name` in HKEY_CURRENT_USER\`key`, creating the key.
// Answers whether the value was written; never raises.
bool RegWriteString(const std::string& key, const std::string& name, const std::string& value) noexcept;

}  // namespace MyTools
