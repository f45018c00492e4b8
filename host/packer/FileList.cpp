// File list checks of the packer.
#include "FileList.h"

#include "ListText.h"
#include "NameRules.h"
#include "PackError.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace packer {

using Payload::kMaxFiles;
using Payload::kMaxLineLength;

namespace {

std::string LineRef(std::size_t number, const std::string& line) {
    std::string shown = line.size() > 80 ? line.substr(0, 80) + "..." : line;
    return "file list line " + std::to_string(number) + " (\"" + shown + "\")";
}

bool HasParentComponent(const std::string& line) {
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find_first_of("\\/", start);
        if (end == std::string::npos) end = line.size();
        if (line.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// Lines are printable ASCII by now, so upper case is all that the file system ignores.
bool IsListName(const std::string& line) { return Payload::StoredName(line) == Payload::StoredName(Payload::kListFile); }

}  // namespace

std::string StoredEntryName(const std::string& line) { return Payload::StoredName(Payload::EntryName(line)); }

FileList ParseFileList(std::string text) {
    FileList list;
    std::vector<std::string> lines = Payload::SplitLines(text.data(), text.size());
    if (lines.empty()) throw PackError("the file list has no line; it needs at least the version line");
    const std::size_t count = lines.size() - 1;
    if (count > kMaxFiles) {
        throw PackError("the file list names " + std::to_string(count) + " files; at most " +
                        std::to_string(kMaxFiles) + " can be installed");
    }
    list.version = lines.back();

    std::map<std::string, std::size_t> entries;  // entry -> first line that maps to it
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[i];
        const std::size_t number = i + 1;
        if (line.empty()) throw PackError("file list line " + std::to_string(number) + " is empty");
        if (line.size() > kMaxLineLength) {
            throw PackError("file list line " + std::to_string(number) + " is " + std::to_string(line.size()) +
                            " characters long; at most " + std::to_string(kMaxLineLength) + " are allowed");
        }
        for (unsigned char c : line) {
            if (c < 0x20 || c > 0x7E) {
                throw PackError(LineRef(number, line) +
                                " holds a character outside printable ASCII; the setup could not find its entry "
                                "reliably on every code page");
            }
        }
        if (line[0] == '#') {
            throw PackError(LineRef(number, line) + " begins with \"#\", which the setup would read as a numeric id");
        }
        if (line[0] == '\\' || line[0] == '/' || line.find(':') != std::string::npos) {
            throw PackError(LineRef(number, line) + " is absolute or drive-qualified; it would be written outside the target folder");
        }
        if (HasParentComponent(line)) {
            throw PackError(LineRef(number, line) + " has a \"..\" component; it would be written outside the target folder");
        }
        if (const auto problem = WindowsNameProblem(line)) throw PackError(LineRef(number, line) + " " + *problem);
        std::string entry = StoredEntryName(line);
        const bool isList = entry == Payload::StoredName(Payload::kListEntry);
        // The setup writes the list's own text for the entry FILE_LST, whatever the line says.
        if (isList && !IsListName(line)) {
            throw PackError(LineRef(number, line) + " maps to the entry " + entry +
                            ", which holds the file list itself; the setup would install the list's text under this "
                            "name, so only \"file.lst\" may name it");
        }
        auto [it, inserted] = entries.emplace(entry, number);
        if (!inserted) {
            throw PackError(LineRef(number, line) + " maps to the entry " + entry + " like line " +
                            std::to_string(it->second) + " (\"" + lines[it->second - 1] +
                            "\"); the second file would install the first one's bytes");
        }
        list.files.push_back({number, line, std::move(entry), isList});
    }
    list.text = std::move(text);
    return list;
}

FileList ReadFileList(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError("cannot read the file list " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ParseFileList(text.str());
    } catch (const PackError& e) {
        throw PackError(path.string() + ": " + e.what());
    }
}

std::filesystem::path PayloadPath(const std::filesystem::path& dir, const std::string& line) {
    std::string relative = line;
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    return dir / relative;
}

}  // namespace packer
