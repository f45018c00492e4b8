// The payload that the setup under test carries, read from the folder it was packed
// from: which files an install must leave in the target folder, with which bytes.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace UiDriver {

struct Payload {
    std::string folder;              // the payload folder (Windows path)
    std::vector<std::string> files;  // the file lines of the list, in list order
};

// The payload of a build, from its file list (a Windows path) and the folder holding its
// files (empty: the list's own folder).
Payload ReadPayload(const std::string& listPath, const std::string& folder = {});
// The payload of the real setup (--file-list).
const Payload& SetupPayload();

// The files a complete install leaves: every listed file but the list itself, the two
// Norwegian modules under their working names; upper case, for comparing with a folder.
std::set<std::string> InstalledNames(const Payload& payload);
// The payload file behind an installed name (pavix.dll comes from pavix.nrw).
std::string SourceOf(const Payload& payload, const std::string& installedName);

// The files (not folders) below `folder`, as upper-case relative paths.
std::set<std::string> FilesBelow(const std::string& folder);

std::string Upper(std::string text);

}  // namespace UiDriver
