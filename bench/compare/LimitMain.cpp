// The limit of this design: a bare program that writes every file of its embedded
// payload with CreateFile and one WriteFile straight from the mapped image, nothing else.
// With --verify it first checks each entry against its stored digest, as the setup does:
// the verified limit, which shows what the check itself costs.
//   bench_limit.exe [--verify] <target folder>
#include "FreshFile.h"
#include "LimitCheck.h"
#include "PayloadRules.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view Entry(const char* name) {
    HMODULE self = ::GetModuleHandleA(nullptr);
    HRSRC info = ::FindResourceA(self, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!info) return {};
    HGLOBAL loaded = ::LoadResource(self, info);
    const auto* data = static_cast<const char*>(loaded ? ::LockResource(loaded) : nullptr);
    return data ? std::string_view(data, ::SizeofResource(self, info)) : std::string_view();
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of("\r\n", end);
        if (start == std::string_view::npos) break;
    }
    return lines;
}

// `digests` is the digest table, or empty when nothing is checked.
bool WriteEntry(const std::string& folder, const std::string& line, std::string_view digests) {
    const std::string entry = Payload::EntryName(line);
    const std::string_view bytes = Entry(entry.c_str());
    if (!bytes.data()) return false;
    if (!digests.empty() && !BenchCompare::DigestMatches(digests, entry, bytes)) return false;
    // Subfolders, parent first; most lists have none.
    for (size_t slash = line.find('\\'); slash != std::string::npos; slash = line.find('\\', slash + 1))
        ::CreateDirectoryA((folder + line.substr(0, slash)).c_str(), nullptr);
    Base::UniqueFile file = MyTools::CreateFreshFile((folder + line).c_str());
    DWORD written = 0;
    return file && (bytes.empty() || (::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                                  &written, nullptr) &&
                                      written == bytes.size()));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const bool verify = __argc == 3 && std::string_view(__argv[1]) == "--verify";
    if (__argc != (verify ? 3 : 2)) return 2;
    const char* target = __argv[verify ? 2 : 1];
    const std::string folder = std::string(target) + "\\";
    ::CreateDirectoryA(target, nullptr);
    const std::vector<std::string> lines = Lines(Entry("FILE_LST"));
    const std::string_view digests = verify ? Entry(MAKEINTRESOURCEA(Payload::kDigestEntryId)) : std::string_view();
    if (lines.empty() || (verify && digests.empty())) return 3;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (!WriteEntry(folder, lines[i], digests)) return 1;
    return 0;
}
