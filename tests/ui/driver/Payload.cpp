// Reading the payload folder and the files an install leaves.
#include "Payload.h"

#include "Handles.h"
#include "Options.h"
#include "RemoteWindow.h"
#include "support/Files.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace UiDriver {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

namespace {

void CollectFiles(const std::string& folder, const std::string& prefix, std::set<std::string>& names) {
    WIN32_FIND_DATAA found{};
    Base::UniqueFind search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CollectFiles(folder + "\\" + name, prefix + name + "\\", names);
        } else {
            names.insert(Upper(prefix + name));
        }
    } while (::FindNextFileA(search.Get(), &found));
}

// The Norwegian modules and the working names they are given.
struct Rename {
    const char* listed;
    const char* installed;
};
constexpr Rename kRenames[] = {{"PAVIX.NRW", "PAVIX.DLL"}, {"NEROLT.NRW", "NEROLT.DLL"}};

}  // namespace

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> names;
    CollectFiles(folder, "", names);
    return names;
}

Payload ReadPayload(const std::string& listPath, const std::string& folder) {
    const std::string text = TestSupport::ReadFileBytes(listPath);
    Payload payload;
    payload.folder = folder.empty() ? listPath.substr(0, listPath.find_last_of('\\')) : folder;
    // Lines end at CR LF, a bare CR or a bare LF, as the setup reads them.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    // The last line is the version.
    if (!lines.empty()) lines.pop_back();
    payload.files = lines;
    return payload;
}

const Payload& SetupPayload() {
    static const Payload payload = ReadPayload(TheOptions().fileList);
    return payload;
}

std::set<std::string> InstalledNames(const Payload& payload) {
    std::set<std::string> names;
    for (const std::string& file : payload.files) {
        std::string name = Upper(file);
        if (name == "FILE.LST") continue;
        for (const Rename& rename : kRenames)
            if (name == rename.listed) name = rename.installed;
        names.insert(name);
    }
    return names;
}

std::string SourceOf(const Payload& payload, const std::string& installedName) {
    std::string listed = Upper(installedName);
    for (const Rename& rename : kRenames)
        if (listed == rename.installed) listed = rename.listed;
    for (const std::string& file : payload.files)
        if (Upper(file) == listed) return payload.folder + "\\" + file;
    throw DriverError(installedName + " is not in the payload");
}

}  // namespace UiDriver
