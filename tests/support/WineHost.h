// Reaching the Linux host from a test that runs under Wine: Unix paths, native
// commands (such as an independent .lnk parser) and drive letters mapped to folders.
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// The host path of a Windows path; throws std::runtime_error outside Wine.
std::string UnixPath(const std::string& windowsPath);

struct NativeResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a host program (argv[0] found on the host's PATH) and waits for it, at most
// `timeoutMs`; throws std::runtime_error when it does not finish in time.
NativeResult RunNative(const std::vector<std::string>& argv, unsigned timeoutMs = 30000);

// A drive letter of the Wine prefix pointing at a folder while the object lives.
class MappedDrive {
public:
    explicit MappedDrive(const std::string& folder);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    // The drive's root as a user would pick it, e.g. "Q:\".
    std::string Root() const { return std::string(1, letter_) + ":\\"; }

private:
    char letter_ = 0;
};

}  // namespace TestSupport
