// make_sample_payload FOLDER: writes a sample payload with the names and sizes of the
// product's files (deterministic pseudo-random bytes) and its file list, so that the
// setup builds and installs without the real product files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct SampleFile {
    const char* name;
    std::uint32_t size;  // 0: the list itself
};

// List order matters: the language modules are lines 4 and 5, the list line 6.
const std::vector<SampleFile> kFiles = {
    {"Pavix.cnt", 2267},         {"Pavix.exe", 933376},       {"PAVIX.HLP", 286700},
    {"pavix.nrw", 1154560},      {"Nerolt.nrw", 37888},       {"file.lst", 0},
    {"Zeltra-8.def", 65540},     {"Zeltra-16.def", 65540},    {"Zeltra-32.def", 65540},
    {"Zeltra-64.def", 65540},
};
const char* const kVersion = "1.05.001";

std::uint64_t Seed(const std::string& name) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ULL;
    return h;
}

void WriteRandom(const std::filesystem::path& path, std::uint32_t size, std::uint64_t state) {
    std::vector<char> bytes(size);
    for (std::uint32_t i = 0; i < size; ++i) {
        state += 0x9E3779B97F4A7C15ULL;  // splitmix64
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        bytes[i] = static_cast<char>(z ^ (z >> 31));
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), size);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_payload FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::string list;
    for (const SampleFile& file : kFiles) {
        list += std::string(file.name) + "\r\n";
        if (file.size) WriteRandom(dir / file.name, file.size, Seed(file.name));
    }
    list += std::string(kVersion) + "\r\n";
    std::ofstream(dir / "file.lst", std::ios::binary) << list;
    return 0;
}
