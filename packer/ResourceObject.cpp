// The COFF resource object: directory tree, name strings, data entries (relocated to
// image addresses by the linker), then the data itself.
#include "ResourceObject.h"

#include "PackError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace packer {

namespace {

constexpr std::uint32_t kDataAlign = 8;
constexpr std::uint16_t kRelAddr32Nb = 3;  // IMAGE_REL_AMD64_ADDR32NB: image-relative address
constexpr std::uint32_t kSectionFlags = 0x40000040;  // initialised data, readable
constexpr std::uint32_t kRelocOverflow = 0x01000000;  // IMAGE_SCN_LNK_NRELOC_OVFL

std::uint32_t Align(std::uint64_t value, std::uint32_t to) {
    const std::uint64_t aligned = (value + to - 1) / to * to;
    if (aligned > 0x7FFFFFFF) throw PackError("the resources do not fit into an executable (over 2 GB)");
    return static_cast<std::uint32_t>(aligned);
}

class Out {
public:
    explicit Out(const std::filesystem::path& path) : path_(path), file_(path, std::ios::binary | std::ios::trunc) {
        if (!file_) throw PackError("cannot write " + path.string());
    }
    template <typename T>
    void Put(T value) {
        file_.write(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void Bytes(const char* data, std::size_t size) { file_.write(data, static_cast<std::streamsize>(size)); }
    void Zeros(std::size_t count) {
        static const std::array<char, 16> zeros{};
        while (count > 0) {
            const std::size_t n = std::min(count, zeros.size());
            Bytes(zeros.data(), n);
            count -= n;
        }
    }
    std::uint64_t Position() { return static_cast<std::uint64_t>(file_.tellp()); }
    void Finish() {
        file_.close();
        if (!file_) throw PackError("cannot write " + path_.string());
    }

private:
    std::filesystem::path path_;
    std::ofstream file_;
};

void StreamFile(Out& out, const Resource& resource) {
    std::ifstream in(resource.file, std::ios::binary);
    if (!in) throw PackError("cannot read " + resource.file.string());
    const auto buffer = std::make_unique<char[]>(1 << 20);
    std::uint64_t left = resource.size;
    while (left > 0) {
        const auto chunk = static_cast<std::streamsize>(std::min<std::uint64_t>(left, 1 << 20));
        in.read(buffer.get(), chunk);
        if (in.gcount() != chunk) throw PackError(resource.file.string() + " changed while it was packed");
        out.Bytes(buffer.get(), static_cast<std::size_t>(chunk));
        left -= static_cast<std::uint64_t>(chunk);
    }
    if (in.peek() != std::char_traits<char>::eof()) throw PackError(resource.file.string() + " changed while it was packed");
}

// The directory levels: type -> name -> language -> resource index.
using LanguageLevel = std::map<std::uint16_t, std::size_t>;
using NameLevel = std::map<ResId, LanguageLevel>;
using TypeLevel = std::map<ResId, NameLevel>;

template <typename Level>
std::uint32_t DirectorySize(const Level& level) {
    return 16 + 8 * static_cast<std::uint32_t>(level.size());
}

template <typename Level>
void PutDirectoryHeader(Out& out, const Level& level) {
    std::uint16_t named = 0;
    std::uint16_t ids = 0;
    for (const auto& item : level) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item.first)>, ResId>) {
            (item.first.isNumber ? ids : named)++;
        } else {
            ids++;
        }
    }
    out.Put<std::uint32_t>(0);  // characteristics
    out.Put<std::uint32_t>(0);  // time stamp: none, so that builds are reproducible
    out.Put<std::uint16_t>(0);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint16_t>(named);
    out.Put<std::uint16_t>(ids);
}

}  // namespace

void WriteResourceObject(std::vector<Resource> resources, const std::filesystem::path& outPath) {
    TypeLevel tree;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        auto [it, inserted] = tree[r.type][r.name].emplace(r.language, i);
        if (!inserted) {
            throw PackError("two resources of type " + r.type.Describe() + " are named " + r.name.Describe() +
                            " with language " + std::to_string(r.language));
        }
    }

    // Layout: all directories, then data entries, then name strings, then the data.
    std::uint32_t offset = DirectorySize(tree);
    std::map<const NameLevel*, std::uint32_t> nameDirs;
    std::map<const LanguageLevel*, std::uint32_t> languageDirs;
    for (const auto& [type, names] : tree) {
        nameDirs[&names] = offset;
        offset += DirectorySize(names);
    }
    for (const auto& [type, names] : tree) {
        for (const auto& [name, languages] : names) {
            languageDirs[&languages] = offset;
            offset += DirectorySize(languages);
        }
    }
    const std::uint32_t dataEntries = offset;
    offset += 16 * static_cast<std::uint32_t>(resources.size());

    std::map<std::u16string, std::uint32_t> strings;
    auto addString = [&](const ResId& id) {
        if (!id.isNumber && strings.emplace(id.name, offset).second) {
            offset += 2 + 2 * static_cast<std::uint32_t>(id.name.size());
        }
    };
    for (const auto& [type, names] : tree) {
        addString(type);
        for (const auto& [name, languages] : names) addString(name);
    }
    const std::uint32_t stringsEnd = offset;

    // Data entries in tree order, each pointing at its data block.
    std::vector<std::size_t> order;
    for (const auto& [type, names] : tree)
        for (const auto& [name, languages] : names)
            for (const auto& [language, index] : languages) order.push_back(index);
    std::vector<std::uint32_t> dataOffset(resources.size());
    std::uint32_t dataPos = Align(stringsEnd, kDataAlign);
    for (std::size_t index : order) {
        dataOffset[index] = dataPos;
        dataPos = Align(std::uint64_t{dataPos} + resources[index].size, kDataAlign);
    }
    const std::uint32_t sectionSize = dataPos;

    const std::uint32_t relocCount = static_cast<std::uint32_t>(order.size());
    const bool overflow = relocCount >= 0xFFFF;
    const std::uint32_t relocRecords = relocCount + (overflow ? 1 : 0);
    constexpr std::uint32_t kHeaders = 20 + 40;
    const std::uint32_t relocPos = kHeaders + sectionSize;
    const std::uint32_t symbolPos = relocPos + 10 * relocRecords;

    Out out(outPath);
    // COFF file header.
    out.Put<std::uint16_t>(0x8664);  // x86-64
    out.Put<std::uint16_t>(1);       // one section
    out.Put<std::uint32_t>(0);
    out.Put<std::uint32_t>(symbolPos);
    out.Put<std::uint32_t>(2);  // the section symbol and its auxiliary record
    out.Put<std::uint16_t>(0);
    out.Put<std::uint16_t>(0);
    // Section header.
    out.Bytes(".rsrc\0\0\0", 8);
    out.Put<std::uint32_t>(0);
    out.Put<std::uint32_t>(0);
    out.Put<std::uint32_t>(sectionSize);
    out.Put<std::uint32_t>(kHeaders);
    out.Put<std::uint32_t>(relocPos);
    out.Put<std::uint32_t>(0);
    out.Put<std::uint16_t>(static_cast<std::uint16_t>(overflow ? 0xFFFF : relocCount));
    out.Put<std::uint16_t>(0);
    out.Put<std::uint32_t>(kSectionFlags | (overflow ? kRelocOverflow : 0));

    // Directory tree.
    auto putName = [&](const ResId& id) {
        out.Put<std::uint32_t>(id.isNumber ? id.number : (0x80000000u | strings.at(id.name)));
    };
    PutDirectoryHeader(out, tree);
    for (const auto& [type, names] : tree) {
        putName(type);
        out.Put<std::uint32_t>(0x80000000u | nameDirs.at(&names));
    }
    for (const auto& [type, names] : tree) {
        PutDirectoryHeader(out, names);
        for (const auto& [name, languages] : names) {
            putName(name);
            out.Put<std::uint32_t>(0x80000000u | languageDirs.at(&languages));
        }
    }
    std::vector<std::uint32_t> entryOffset(resources.size());
    std::uint32_t nextEntry = dataEntries;
    for (std::size_t index : order) {
        entryOffset[index] = nextEntry;
        nextEntry += 16;
    }
    for (const auto& [type, names] : tree) {
        for (const auto& [name, languages] : names) {
            PutDirectoryHeader(out, languages);
            for (const auto& [language, index] : languages) {
                out.Put<std::uint32_t>(language);
                out.Put<std::uint32_t>(entryOffset[index]);
            }
        }
    }
    for (std::size_t index : order) {
        out.Put<std::uint32_t>(dataOffset[index]);  // made image-relative by the relocation
        out.Put<std::uint32_t>(resources[index].size);
        out.Put<std::uint32_t>(resources[index].codePage);
        out.Put<std::uint32_t>(0);
    }
    std::vector<std::pair<std::uint32_t, const std::u16string*>> byOffset;
    for (const auto& [text, at] : strings) byOffset.emplace_back(at, &text);
    std::sort(byOffset.begin(), byOffset.end());
    for (const auto& [at, text] : byOffset) {
        out.Put<std::uint16_t>(static_cast<std::uint16_t>(text->size()));
        for (char16_t c : *text) out.Put<std::uint16_t>(static_cast<std::uint16_t>(c));
    }
    out.Zeros(Align(stringsEnd, kDataAlign) - stringsEnd);

    // Data.
    for (std::size_t index : order) {
        const Resource& r = resources[index];
        if (r.file.empty()) {
            out.Bytes(r.bytes.data(), r.bytes.size());
        } else {
            StreamFile(out, r);
        }
        out.Zeros(Align(std::uint64_t{dataOffset[index]} + r.size, kDataAlign) - (dataOffset[index] + r.size));
    }

    // Relocations: one per data entry.
    if (overflow) {
        out.Put<std::uint32_t>(relocRecords);  // the real count, this record included
        out.Put<std::uint32_t>(0);
        out.Put<std::uint16_t>(0);
    }
    for (std::size_t index : order) {
        out.Put<std::uint32_t>(entryOffset[index]);
        out.Put<std::uint32_t>(0);  // the section symbol
        out.Put<std::uint16_t>(kRelAddr32Nb);
    }

    // Symbols: the section symbol with its section-definition record, then the string table.
    out.Bytes(".rsrc\0\0\0", 8);
    out.Put<std::uint32_t>(0);
    out.Put<std::int16_t>(1);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint8_t>(3);  // static
    out.Put<std::uint8_t>(1);  // one auxiliary record
    out.Put<std::uint32_t>(sectionSize);
    out.Put<std::uint16_t>(static_cast<std::uint16_t>(overflow ? 0xFFFF : relocCount));
    out.Put<std::uint16_t>(0);
    out.Put<std::uint32_t>(0);
    out.Put<std::uint16_t>(0);
    out.Put<std::uint8_t>(0);
    out.Zeros(3);
    out.Put<std::uint32_t>(4);  // empty string table
    out.Finish();
}

std::string ResId::Describe() const {
    return isNumber ? std::to_string(number) : std::string(name.begin(), name.end());
}

bool operator<(const ResId& a, const ResId& b) {
    if (a.isNumber != b.isNumber) return !a.isNumber;
    return a.isNumber ? a.number < b.number : a.name < b.name;
}

}  // namespace packer
