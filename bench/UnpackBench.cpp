// The unpack benchmark: UnpackFiles, which checks every entry against its digest before
// writing it, against a bare baseline that checks nothing (CreateFile and one WriteFile
// per entry, each subfolder made when its first file comes, nothing else) and against
// CopyFileA of the same files, on the payload packed into this executable, several rounds
// interleaved. Prints medians, ratios, the cost per file, the private memory and the
// start-up time; the last line is "unpack/raw ratio: R", the median over the rounds of
// UnpackFiles' time divided by the baseline's.
//   bench_unpack [--rounds N] [--steps]   the benchmark; --steps adds the cost per file
//                                         of each step of the unpack path timed alone
//   bench_unpack --exit                   starts and ends at once (for the start-up time)
#include "FreshFile.h"
#include "Handles.h"
#include "Measure.h"
#include "MyTools.h"
#include "UnpackSteps.h"
#include "WidestDigest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::Entry;
using bench::Median;
using bench::Stopwatch;

// The listed files' bytes in the mapped image, looked up before any clock runs.
std::vector<Entry> PayloadEntries() {
    MyTools::StringList list;
    MyTools::LoadResList(Payload::kListEntry, list);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const std::string entry = Payload::EntryName(list[i]);
        HRSRC info = ::FindResourceA(nullptr, entry.c_str(), MAKEINTRESOURCEA(10));
        if (!info) throw std::runtime_error("no entry " + entry);
        entries.push_back({list[i], entry, ::LockResource(::LoadResource(nullptr, info)), ::SizeofResource(nullptr, info)});
    }
    return entries;
}

// Makes the folders of `name` below `dir` when they are not those of the name before: the
// list names a folder's files together, so a plain writer makes each folder once.
void MakeFolders(const std::string& dir, const std::string& name, std::string& last) {
    const auto cut = name.find_last_of('\\');
    if (cut == std::string::npos || name.compare(0, cut, last) == 0) return;
    last = name.substr(0, cut);
    for (auto level = name.find('\\'); level <= cut; level = name.find('\\', level + 1)) {
        ::CreateDirectoryA((dir + "\\" + name.substr(0, level)).c_str(), nullptr);
    }
}

bool WriteRaw(const std::string& dir, const std::vector<Entry>& entries) {
    std::string folder;
    for (const Entry& entry : entries) {
        MakeFolders(dir, entry.name, folder);
        Base::UniqueFile file = MyTools::CreateFreshFile((dir + "\\" + entry.name).c_str());
        DWORD written = 0;
        if (!file || !::WriteFile(file.Get(), entry.data, entry.size, &written, nullptr) || written != entry.size) {
            return false;
        }
    }
    return true;
}

bool CopyAll(const std::string& from, const std::string& to, const std::vector<Entry>& entries) {
    std::string folder;
    for (const Entry& entry : entries) {
        MakeFolders(to, entry.name, folder);
        if (!::CopyFileA((from + "\\" + entry.name).c_str(), (to + "\\" + entry.name).c_str(), FALSE)) return false;
    }
    return true;
}

// Deletes everything in `dir`, subfolders too, so that each run makes its folders anew.
void EmptyFolder(const std::string& dir) {
    WIN32_FIND_DATAA found;
    Base::UniqueFind search(::FindFirstFileA((dir + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string path = dir + "\\" + found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ::DeleteFileA(path.c_str());
        } else if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0) {
            EmptyFolder(path);
            ::RemoveDirectoryA(path.c_str());
        }
    } while (::FindNextFileA(search.Get(), &found));
}

std::string MakeFolder(const std::string& path) {
    ::CreateDirectoryA(path.c_str(), nullptr);
    EmptyFolder(path);
    return path;
}

std::string SelfPath() {
    char path[MAX_PATH];
    return std::string(path, ::GetModuleFileNameA(nullptr, path, MAX_PATH));
}

const IMAGE_NT_HEADERS* OwnHeaders() {
    const auto* base = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

// Where the payload lies in the image and in the file. Writing from a mapped image is
// fastest under Wine when the two agree modulo 2 MB (see cmake/PayloadLayout.cmake).
void PrintLayout(const void* payload) {
    const IMAGE_NT_HEADERS* headers = OwnHeaders();
    const auto rva = static_cast<DWORD>(static_cast<const BYTE*>(payload) -
                                        reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr)));
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva < section->VirtualAddress || rva >= section->VirtualAddress + section->Misc.VirtualSize) continue;
        const DWORD offset = rva - section->VirtualAddress + section->PointerToRawData;
        std::printf("image: file alignment %lu; payload at address +0x%lx, file offset 0x%lx (%s modulo 2 MB)\n",
                    static_cast<unsigned long>(headers->OptionalHeader.FileAlignment),
                    static_cast<unsigned long>(rva), static_cast<unsigned long>(offset),
                    (rva - offset) % 0x200000 == 0 ? "equal" : "different");
        return;
    }
}

// From creating a copy of this program to its end, when it does nothing but start.
double StartupSeconds() {
    const std::string self = SelfPath();
    std::string commandLine = "\"" + self + "\" --exit";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Stopwatch clock;
    if (!::CreateProcessA(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return -1;
    }
    Base::UniqueHandle thread(process.hThread), child(process.hProcess);
    if (::WaitForSingleObject(child.Get(), 120000) != WAIT_OBJECT_0) {
        ::TerminateProcess(child.Get(), 1);
        return -1;
    }
    return clock.Seconds();
}

int Run(int rounds, bool steps) {
    const double privateAtStart = bench::PrivateMegabytes();
    const std::vector<Entry> entries = PayloadEntries();
    double megabytes = 0;
    for (const Entry& entry : entries) megabytes += entry.size / bench::kMegabyte;
    std::printf("payload: %zu files, %.1f MB\n", entries.size(), megabytes);
    PrintLayout(entries.front().data);

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string base = MakeFolder(std::string(temp) + "unpack-bench-" + std::to_string(::GetCurrentProcessId()));
    const std::string unpackDir = MakeFolder(base + "\\unpack");
    const std::string rawDir = MakeFolder(base + "\\raw");
    const std::string copyDir = MakeFolder(base + "\\copy");
    const std::string sourceDir = MakeFolder(base + "\\source");

    // Untimed first pass: the copy source, and the whole image read once, with the
    // private memory watched at every gauge step.
    if (!WriteRaw(sourceDir, entries)) throw std::runtime_error("cannot write the copy source");
    Base::GaugeModel watched;
    double privatePeak = bench::PrivateMegabytes();
    watched.SetListener([&] { privatePeak = std::max(privatePeak, bench::PrivateMegabytes()); });
    if (!MyTools::UnpackFiles(unpackDir, watched)) throw std::runtime_error("UnpackFiles failed");
    EmptyFolder(unpackDir);

    struct Method {
        const char* name;
        std::string dir;
        std::function<bool()> run;
        std::vector<double> seconds;
    };
    std::vector<Method> methods = {
        {"UnpackFiles (verified)", unpackDir, [&] { Base::GaugeModel gauge; return MyTools::UnpackFiles(unpackDir, gauge); }, {}},
        {"raw (unverified)", rawDir, [&] { return WriteRaw(rawDir, entries); }, {}},
        {"CopyFileA", copyDir, [&] { return CopyAll(sourceDir, copyDir, entries); }, {}},
    };
    for (int round = 0; round < rounds; ++round) {
        // UnpackFiles and the baseline swap places every round, so that each follows the
        // other, and the copy, equally often; the copy is only the yardstick.
        const std::size_t order[2][3] = {{0, 1, 2}, {1, 0, 2}};
        for (const std::size_t index : order[round % 2]) {
            Method& method = methods[index];
            const Stopwatch clock;
            if (!method.run()) throw std::runtime_error(std::string(method.name) + " failed");
            method.seconds.push_back(clock.Seconds());
            // Deleted at once, so that no method finds another's data waiting for writeback.
            EmptyFolder(method.dir);
        }
    }
    if (steps) bench::PrintStepCosts(entries, sourceDir);
    EmptyFolder(sourceDir);
    for (const auto& dir : {unpackDir, rawDir, copyDir, sourceDir, base}) ::RemoveDirectoryA(dir.c_str());

    // The digest check on its own (as the setup computes it), over pages already in
    // memory: what verifying costs beyond the reads that writing needs anyway.
    std::vector<double> digestSeconds;
    for (int i = 0; i < 5; ++i) {
        const Stopwatch clock;
        std::uint64_t sum = 0;
        for (const Entry& entry : entries) sum += MyTools::WidestDigest(entry.data, entry.size);
        digestSeconds.push_back(clock.Seconds());
        if (sum == 0) std::printf(" ");  // keeps the digests from being optimised away
    }

    std::vector<double> startups;
    for (int i = 0; i < 5; ++i) startups.push_back(StartupSeconds());

    std::printf("rounds: %d, interleaved; median time (fastest, slowest) and median throughput:\n", rounds);
    for (const Method& method : methods) {
        const double median = Median(method.seconds);
        const auto [fastest, slowest] = std::minmax_element(method.seconds.begin(), method.seconds.end());
        std::printf("  %-22s %7.3f s (%.3f, %.3f)  %6.0f MB/s\n", method.name, median, *fastest, *slowest,
                    megabytes / median);
    }
    const double unpack = Median(methods[0].seconds);
    const double raw = Median(methods[1].seconds);
    const double copy = Median(methods[2].seconds);
    // The headline ratio pairs the two runs of each round, which cancels slow drifts of a
    // shared machine better than a ratio of medians.
    std::vector<double> unpackToRaw;
    for (int round = 0; round < rounds; ++round) {
        unpackToRaw.push_back(methods[0].seconds[round] / methods[1].seconds[round]);
    }
    const double files = static_cast<double>(entries.size());
    std::printf("per file: unpack %.3f ms, raw %.3f ms, unpack beyond raw %.3f ms\n", unpack * 1e3 / files,
                raw * 1e3 / files, (unpack - raw) * 1e3 / files);
    std::printf("raw/copy ratio of medians: %.2f\n", raw / copy);
    std::printf("unpack/copy ratio of medians: %.2f\n", unpack / copy);
    std::printf("unpack/raw ratio of medians: %.2f, of the fastest runs: %.2f\n", unpack / raw,
                *std::min_element(methods[0].seconds.begin(), methods[0].seconds.end()) /
                    *std::min_element(methods[1].seconds.begin(), methods[1].seconds.end()));
    std::printf("digest check alone, pages in memory (median of 5): %.3f s, %.0f MB/s\n", Median(digestSeconds),
                megabytes / Median(digestSeconds));
    std::printf("private memory: %.1f MB at start, %.1f MB at most during an unpack\n", privateAtStart, privatePeak);
    std::printf("start-up of this executable (start to exit, median of 5): %.3f s\n", Median(startups));
    std::printf("verified unpack/unverified raw, paired by round: %.2f\n", Median(unpackToRaw));
    std::printf("unpack/raw ratio: %.2f\n", Median(unpackToRaw));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    bool steps = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit") == 0) return 0;
        if (std::strcmp(argv[i], "--steps") == 0) steps = true;
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }
    try {
        return Run(rounds, steps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_unpack: %s\n", e.what());
        return 1;
    }
}
