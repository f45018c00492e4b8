// Collecting the payload entries, the setup's own resources and the digest of every data
// entry among them.
#include "Pack.h"

#include "DigestTable.h"
#include "PackError.h"
#include "PayloadDigest.h"
#include "ResFile.h"

#include <fstream>
#include <set>
#include <system_error>

namespace packer {

namespace {

// The digest of what will be stored for `resource`: its bytes, or its file as it is now.
// WriteResourceObject refuses a file whose size changes afterwards. `buffer` is reused
// from file to file: a list may name 65,535 of them.
std::uint64_t DigestOf(const Resource& resource, std::vector<char>& buffer) {
    if (resource.file.empty()) return Payload::PayloadDigest(resource.bytes.data(), resource.bytes.size());
    std::ifstream in(resource.file, std::ios::binary);
    if (!in) throw PackError("cannot read " + resource.file.string());
    constexpr std::size_t kChunk = 1 << 20;
    buffer.resize(kChunk);
    Payload::PayloadDigester digester;
    std::uint64_t total = 0;
    while (in) {
        in.read(buffer.data(), kChunk);
        digester.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        total += static_cast<std::uint64_t>(in.gcount());
    }
    if (!in.eof() || total != resource.size) throw PackError(resource.file.string() + " changed while it was packed");
    return digester.Digest();
}

}  // namespace

namespace {

// The list and every file it names, checked and streamed from the payload folder.
void CollectPayload(const PackInput& input, PackResult& result) {
    const FileList list = ReadFileList(input.list);
    result.inputs.push_back(input.list);

    // The same limit as a payload file's, so the size fits the resource's 32 bits;
    // not tested, as that would take a 2 GB list.
    if (list.text.size() > 0x7FFFFFFF) {
        throw PackError(input.list.string() + ": the file list is " + std::to_string(list.text.size()) +
                        " bytes long; at most 2147483647 can be stored");
    }

    // The list itself is always stored, whether or not it names itself.
    Resource listEntry;
    listEntry.type = ResId::Number(kRtRcData);
    listEntry.name = ResId::Name(StoredEntryName(Payload::kListEntry));
    listEntry.language = kPolish;
    listEntry.size = static_cast<std::uint32_t>(list.text.size());
    listEntry.bytes.assign(list.text.begin(), list.text.end());
    result.resources.push_back(std::move(listEntry));

    for (const ListedFile& file : list.files) {
        if (file.isList) continue;
        const std::filesystem::path path = PayloadPath(input.dir, file.line);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            throw PackError(input.list.string() + ": file list line " + std::to_string(file.lineNumber) + " (\"" +
                            file.line + "\") names a file that is missing: " + path.string());
        }
        const auto size = std::filesystem::file_size(path, error);
        if (error || size > 0x7FFFFFFF) throw PackError("cannot package " + path.string());
        Resource entry;
        entry.type = ResId::Number(kRtRcData);
        entry.name = ResId::Name(file.entry);
        entry.language = kPolish;
        entry.size = static_cast<std::uint32_t>(size);
        entry.file = path;
        result.resources.push_back(std::move(entry));
        result.inputs.push_back(path);
    }
}

bool IsNamedData(const Resource& resource) {
    return resource.type == ResId::Number(kRtRcData) && !resource.name.isNumber;
}

// The name the setup looks a data entry's digest up under: the entry's, in ASCII upper case.
std::string DigestName(const ResId& name) {
    std::string ascii;
    for (const char16_t c : name.name) {
        if (c == 0 || c > 0x7F) throw PackError("the data entry " + name.Describe() + " is named outside ASCII");
        ascii += static_cast<char>(c);
    }
    return Payload::StoredName(std::move(ascii));
}

}  // namespace

PackResult CollectResources(const PackInput& input) {
    PackResult result;
    if (!input.list.empty()) CollectPayload(input, result);
    for (const auto& res : input.extraRes) {
        for (Resource& resource : ReadResFile(res)) result.resources.push_back(std::move(resource));
        result.inputs.push_back(res);
    }

    // Every named data entry gets a digest, the payload's and any a .res file brings, since
    // the setup reads none of them unchecked.
    std::vector<std::pair<std::string, std::uint64_t>> digests;
    std::set<std::string> names;
    std::vector<char> buffer;
    for (const Resource& entry : result.resources) {
        if (!IsNamedData(entry)) continue;
        std::string name = DigestName(entry.name);
        if (!names.insert(name).second) throw PackError("two data entries are named " + name);
        digests.emplace_back(std::move(name), DigestOf(entry, buffer));
    }
    const std::string table = Payload::WriteDigestTable(std::move(digests));
    Resource tableEntry;
    tableEntry.type = ResId::Number(kRtRcData);
    tableEntry.name = ResId::Number(Payload::kDigestEntryId);
    tableEntry.language = kPolish;
    tableEntry.size = static_cast<std::uint32_t>(table.size());
    tableEntry.bytes.assign(table.begin(), table.end());
    result.resources.push_back(std::move(tableEntry));
    return result;
}

}  // namespace packer
