// The driver's command line: which setup executables to drive and the file list that
// the real setup was built from.
#pragma once

#include <string>

namespace UiDriver {

struct Options {
    std::string setup;         // the real SetupPavix.exe
    std::string missingList;   // a build without the file list entry
    std::string emptyList;     // a build whose file list entry is empty
    std::string fileList;      // the file.lst packed into the real setup
    std::string noNerolt;      // a build whose file list does not name Nerolt.nrw
    std::string noNeroltList;  // the file list packed into that build
    std::string longInstall;      // a build whose install takes seconds (thousands of files)
    std::string longInstallList;  // the file list packed into that build
    std::string plantedDll;    // a DLL that leaves a marker file when it is loaded
    int dpi = 0;               // the display's DPI the session was set up with; 0: not given
};

// Reads --setup, --missing-list, --empty-list, --file-list, --no-nerolt,
// --no-nerolt-list, --long-install, --long-install-list, --planted-dll and --dpi; host paths ("/...") are turned into Wine's Z: paths. Raises
// std::invalid_argument on anything else.
void ParseOptions(int argc, char** argv);
const Options& TheOptions();

// A host path as Wine sees it (drive Z:); a Windows path stays as it is.
std::string WindowsPath(const std::string& path);

// The version the setup must show: the last line of the file list.
std::string ExpectedVersion();

// Writes the run's exit status where ui-session looks for it (UI_SESSION_RESULT).
void ReportResult(int status);

}  // namespace UiDriver
