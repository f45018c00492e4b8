// finish_image EXE MAP: finishes the header of a linked PE32+ image where GNU ld (2.40)
// does not, and writes the image's checksum anew:
// - points the load-configuration entry of the data directory at the table
//   `_load_config_used`, found through the linker's map; ld leaves the entry empty, so
//   Windows would never read the table;
// - clears the write right of the resource section, which ld gives every data section it
//   outputs: Windows charges commit for each writable page of an image it maps, so a
//   writable payload would cost its whole size in commit at every start. An image without
//   resources (a benchmark's helper, finished like the setup) has nothing to clear;
// - asks Windows to run the image from the paging file when it is started from removable
//   or network media: the loader then copies the whole file at start, so a page dropped
//   from memory is read again from that copy, never from the medium, and the bytes the
//   setup checks are the bytes it writes, even from a failing stick or a share.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLoadConfigDirectory = 10;

template <typename T>
T Get(const std::vector<char>& image, std::size_t offset) {
    if (offset + sizeof(T) > image.size()) throw std::runtime_error("not a PE image: truncated headers");
    T value;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

template <typename T>
void Set(std::vector<char>& image, std::size_t offset, T value) {
    std::memcpy(image.data() + offset, &value, sizeof value);
}

std::uint64_t SymbolAddress(const std::string& mapPath, const std::string& symbol) {
    std::ifstream map(mapPath);
    if (!map) throw std::runtime_error("cannot read " + mapPath);
    const std::regex line("^\\s+0x([0-9a-fA-F]+)\\s+" + symbol + "\\s*$");
    std::string text;
    std::smatch match;
    while (std::getline(map, text)) {
        if (std::regex_match(text, match, line)) return std::stoull(match[1].str(), nullptr, 16);
    }
    throw std::runtime_error(mapPath + " does not place " + symbol + "; is it linked in (--undefined)?");
}

// The file offsets of the section headers.
std::vector<std::size_t> SectionHeaders(const std::vector<char>& image, std::size_t headers) {
    const auto sections = Get<std::uint16_t>(image, headers + 6);
    const auto optionalSize = Get<std::uint16_t>(image, headers + 20);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < sections; ++i) offsets.push_back(headers + 24 + optionalSize + 40 * i);
    if (!offsets.empty() && offsets.back() + 40 > image.size()) {
        throw std::runtime_error("not a PE image: truncated section table");
    }
    return offsets;
}

// The file offset of `rva`, which must lie in a section's initialised data.
std::size_t FileOffset(const std::vector<char>& image, std::size_t headers, std::uint32_t rva) {
    for (const std::size_t section : SectionHeaders(image, headers)) {
        const auto address = Get<std::uint32_t>(image, section + 12);
        const auto rawSize = Get<std::uint32_t>(image, section + 16);
        const auto rawOffset = Get<std::uint32_t>(image, section + 20);
        if (rva >= address && rva - address < rawSize) return rawOffset + (rva - address);
    }
    throw std::runtime_error("the table's address lies in no section's data");
}

void MakeResourcesReadOnly(std::vector<char>& image, std::size_t headers) {
    constexpr std::uint32_t kMemoryWrite = 0x80000000;  // IMAGE_SCN_MEM_WRITE
    constexpr char kName[8] = {'.', 'r', 's', 'r', 'c'};
    for (const std::size_t section : SectionHeaders(image, headers)) {
        if (std::memcmp(image.data() + section, kName, sizeof kName) != 0) continue;
        Set(image, section + 36, Get<std::uint32_t>(image, section + 36) & ~kMemoryWrite);
        return;
    }
}

void RunFromSwap(std::vector<char>& image, std::size_t headers) {
    constexpr std::uint16_t kRemovableRunFromSwap = 0x0400;  // IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP
    constexpr std::uint16_t kNetRunFromSwap = 0x0800;        // IMAGE_FILE_NET_RUN_FROM_SWAP
    const std::size_t characteristics = headers + 22;
    Set(image, characteristics,
        static_cast<std::uint16_t>(Get<std::uint16_t>(image, characteristics) | kRemovableRunFromSwap |
                                   kNetRunFromSwap));
}

// The PE checksum: 16-bit words summed with their carries folded back, the checksum field
// itself left out, plus the file's length.
std::uint32_t ImageChecksum(const std::vector<char>& image, std::size_t checksumOffset) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < image.size(); i += 2) {
        if (i == checksumOffset || i == checksumOffset + 2) continue;
        std::uint16_t word = static_cast<unsigned char>(image[i]);
        if (i + 1 < image.size()) word |= static_cast<std::uint16_t>(static_cast<unsigned char>(image[i + 1]) << 8);
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + image.size());
}

void Patch(const std::string& exePath, const std::string& mapPath) {
    std::ifstream in(exePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + exePath);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto headers = Get<std::uint32_t>(image, 0x3C);
    if (Get<std::uint32_t>(image, headers) != 0x00004550) throw std::runtime_error(exePath + " is not a PE image");
    const std::size_t optional = headers + 24;
    if (Get<std::uint16_t>(image, optional) != 0x20B) throw std::runtime_error(exePath + " is not PE32+");
    const auto imageBase = Get<std::uint64_t>(image, optional + 24);
    if (Get<std::uint32_t>(image, optional + 108) <= kLoadConfigDirectory) {
        throw std::runtime_error(exePath + " has no load-configuration directory entry");
    }
    const std::uint64_t address = SymbolAddress(mapPath, "_load_config_used");
    const auto rva = static_cast<std::uint32_t>(address - imageBase);
    // The table states its own size in its first field.
    const auto size = Get<std::uint32_t>(image, FileOffset(image, headers, rva));
    const std::size_t entry = optional + 112 + 8 * kLoadConfigDirectory;
    Set(image, entry, rva);
    Set(image, entry + 4, size);
    MakeResourcesReadOnly(image, headers);
    RunFromSwap(image, headers);
    const std::size_t checksum = optional + 64;
    Set(image, checksum, ImageChecksum(image, checksum));
    std::ofstream out(exePath, std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + exePath);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: finish_image EXE MAP\n";
        return 2;
    }
    try {
        Patch(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "finish_image: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
