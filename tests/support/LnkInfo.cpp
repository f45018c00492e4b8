// Reading links through lnkinfo on the host, and the one question about how it prints.
#include "LnkInfo.h"

#include "Files.h"
#include "WineHost.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>

namespace TestSupport {

namespace {

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string LinkWithLocalPath(const std::string& path) {
    std::string header;
    PutLittleEndian(header, 0x4C, 4);
    header += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);  // the link CLSID
    PutLittleEndian(header, 0x2, 4);                                                               // HasLinkInfo
    header.append(0x4C - header.size(), '\0');

    std::string volume;
    PutLittleEndian(volume, 0x11, 4);  // its size
    PutLittleEndian(volume, DRIVE_FIXED, 4);
    PutLittleEndian(volume, 0, 4);     // serial number
    PutLittleEndian(volume, 0x10, 4);  // label offset: the empty label below
    volume += '\0';
    const std::string body = volume + path + '\0' + '\0';  // the path, then an empty suffix
    const std::uint32_t headerSize = 0x1C;
    std::string info;
    PutLittleEndian(info, headerSize + static_cast<std::uint32_t>(body.size()), 4);
    PutLittleEndian(info, headerSize, 4);
    PutLittleEndian(info, 1, 4);  // VolumeIDAndLocalBasePath
    PutLittleEndian(info, headerSize, 4);
    PutLittleEndian(info, headerSize + static_cast<std::uint32_t>(volume.size()), 4);
    PutLittleEndian(info, 0, 4);  // no network part
    PutLittleEndian(info, headerSize + static_cast<std::uint32_t>(volume.size() + path.size() + 1), 4);
    return header + info + body + std::string(4, '\0');
}

std::map<std::string, std::string> ParseLnkInfo(const std::string& output, bool backslashesDoubled) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        std::string printed = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        if (!printed.empty() && printed.back() == '\r') printed.pop_back();
        std::string value;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            value += printed[i];
            if (backslashesDoubled && printed[i] == '\\' && i + 1 < printed.size() && printed[i + 1] == '\\') ++i;
        }
        fields.emplace(name, value);
    }
    return fields;
}

bool LnkInfoDoublesBackslashes() {
    static const bool doubled = [] {
        char temp[MAX_PATH];
        const DWORD length = ::GetTempPathA(MAX_PATH, temp);
        if (length == 0 || length >= MAX_PATH) throw std::runtime_error("no temporary folder");
        const std::string probe =
            std::string(temp, length) + "lnkinfo-probe-" + std::to_string(::GetCurrentProcessId()) + ".lnk";
        WriteFileBytes(probe, LinkWithLocalPath("C:\\a\\b"));
        const NativeResult run = RunNative({"lnkinfo", UnixPath(probe)});
        ::DeleteFileA(probe.c_str());
        const auto printed = ParseLnkInfo(run.output, false);
        const auto path = printed.find("Local path");
        if (run.exitCode == 0 && path != printed.end()) {
            if (path->second == "C:\\a\\b") return false;
            if (path->second == "C:\\\\a\\\\b") return true;
        }
        throw std::runtime_error("lnkinfo does not read a link with the local path C:\\a\\b as expected:\n" + run.output);
    }();
    return doubled;
}

LnkInfoRun RunLnkInfo(const std::string& linkPath) {
    const NativeResult run = RunNative({"lnkinfo", UnixPath(linkPath)});
    LnkInfoRun result{run.exitCode, run.output, {}};
    if (run.exitCode == 0) result.fields = ParseLnkInfo(run.output, LnkInfoDoublesBackslashes());
    return result;
}

}  // namespace TestSupport
