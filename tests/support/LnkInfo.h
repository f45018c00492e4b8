// A shell link file as lnkinfo (liblnk, an independent .lnk parser run on the host) reads
// it: the "name : value" lines it prints, with paths as the link holds them whichever
// liblnk prints them.
#pragma once

#include <map>
#include <string>

namespace TestSupport {

struct LnkInfoRun {
    int exitCode = -1;
    std::string output;                         // as printed, for failure messages
    std::map<std::string, std::string> fields;  // read by ParseLnkInfo
};

// Runs the host's lnkinfo on the link at `linkPath` (a Windows path).
LnkInfoRun RunLnkInfo(const std::string& linkPath);

// The "name : value" lines of lnkinfo's output, values as the link holds them (they may
// hold colons: "C:\..."). Newer liblnk prints each backslash as two; with
// `backslashesDoubled` every such pair is read back as one, so that a real doubled
// separator (a link into a drive root, "Q:\\Pavix.exe") stays two.
std::map<std::string, std::string> ParseLnkInfo(const std::string& output, bool backslashesDoubled);

// The bytes of the least link file that carries `path` as its 8-bit local path: the header
// and a link-info block with a volume; no item list, no strings.
std::string LinkWithLocalPath(const std::string& path);

// Whether the host's lnkinfo prints each backslash as two: asked once, of a small link
// written for the question, since liblnk's releases differ and its version says nothing
// about it. Raises std::runtime_error when lnkinfo cannot read that link.
bool LnkInfoDoublesBackslashes();

}  // namespace TestSupport
