// The COFF resource object: directory tree, data entries (relocated to image addresses
// by the linker), name strings, then the data itself. The layout is worked out first;
// small writers then put down each part in file order.
#include "ResourceObject.h"

#include "PackError.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>

namespace packer {

namespace {

// The COFF object: a file header, one section header, the section, its relocations,
// then the symbol table and an empty string table.
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint32_t kFileHeaderSize = 20;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHeadersSize = kFileHeaderSize + kSectionHeaderSize;
constexpr std::uint32_t kRelocationSize = 10;
constexpr std::uint32_t kSymbolCount = 2;  // the section symbol and its auxiliary record
constexpr std::uint32_t kSectionFlags = 0x40000040;  // initialised data, readable
// More relocations than the header's 16-bit count holds: the count reads 0xFFFF and the
// first relocation record carries the real number, itself included.
constexpr std::uint32_t kRelocOverflow = 0x01000000;  // IMAGE_SCN_LNK_NRELOC_OVFL
constexpr std::uint32_t kRelocCountOverflowed = 0xFFFF;
constexpr std::uint16_t kRelAddr32Nb = 3;  // IMAGE_REL_AMD64_ADDR32NB: image-relative address
constexpr std::uint8_t kStorageClassStatic = 3;
constexpr char kSectionName[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};

// The resource section: directories, data entries, name strings, then the data.
constexpr std::uint32_t kDirectoryHeaderSize = 16;
constexpr std::uint32_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kDataEntrySize = 16;
// In a directory entry: the name is the offset of a string, the target a directory.
constexpr std::uint32_t kNameIsString = 0x80000000;
constexpr std::uint32_t kTargetIsDirectory = 0x80000000;
constexpr std::uint32_t kDataAlign = 8;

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
    // No bigger than the file: a list may name 65,535 small ones.
    const auto buffer = std::make_unique_for_overwrite<char[]>(std::min<std::uint64_t>(resource.size, 1 << 20));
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
    return kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(level.size());
}

// Where everything goes, worked out before a byte is written. Offsets are within the
// section unless said otherwise.
class Layout {
public:
    explicit Layout(const std::vector<Resource>& resources) : dataEntry_(resources.size()), data_(resources.size()) {
        BuildTree(resources);
        PlaceDirectories();
        PlaceDataEntries();
        PlaceStrings();
        PlaceData(resources);
        relocations_ = static_cast<std::uint32_t>(order_.size());
        overflow_ = relocations_ >= kRelocCountOverflowed;
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const TypeLevel& Tree() const { return tree_; }
    // Resource indices in tree order: the order of data entries, data and relocations.
    const std::vector<std::size_t>& Order() const { return order_; }
    std::uint32_t NameDirectory(const NameLevel& names) const { return nameDirs_.at(&names); }
    std::uint32_t LanguageDirectory(const LanguageLevel& languages) const { return languageDirs_.at(&languages); }
    std::uint32_t DataEntry(std::size_t index) const { return dataEntry_[index]; }
    std::uint32_t Data(std::size_t index) const { return data_[index]; }
    const std::map<std::u16string, std::uint32_t>& Strings() const { return strings_; }
    std::uint32_t StringsEnd() const { return stringsEnd_; }
    std::uint32_t SectionSize() const { return sectionSize_; }

    // One relocation per data entry, and one more that carries the count on overflow.
    bool Overflow() const { return overflow_; }
    std::uint32_t RelocationRecords() const { return relocations_ + (overflow_ ? 1 : 0); }
    // What the 16-bit count fields hold.
    std::uint16_t RelocationCountField() const {
        return static_cast<std::uint16_t>(overflow_ ? kRelocCountOverflowed : relocations_);
    }
    // File offsets.
    std::uint32_t RelocationsAt() const { return kHeadersSize + sectionSize_; }
    std::uint32_t SymbolsAt() const { return RelocationsAt() + kRelocationSize * RelocationRecords(); }

private:
    void BuildTree(const std::vector<Resource>& resources) {
        for (std::size_t i = 0; i < resources.size(); ++i) {
            const Resource& r = resources[i];
            if (!tree_[r.type][r.name].emplace(r.language, i).second) {
                throw PackError("two resources of type " + r.type.Describe() + " are named " + r.name.Describe() +
                                " with language " + std::to_string(r.language));
            }
        }
        for (const auto& [type, names] : tree_)
            for (const auto& [name, languages] : names)
                for (const auto& [language, index] : languages) order_.push_back(index);
    }

    // The root, then every type's name directory, then every name's language directory.
    void PlaceDirectories() {
        offset_ = DirectorySize(tree_);
        for (const auto& [type, names] : tree_) {
            nameDirs_[&names] = offset_;
            offset_ += DirectorySize(names);
        }
        for (const auto& [type, names] : tree_) {
            for (const auto& [name, languages] : names) {
                languageDirs_[&languages] = offset_;
                offset_ += DirectorySize(languages);
            }
        }
    }

    void PlaceDataEntries() {
        for (std::size_t index : order_) {
            dataEntry_[index] = offset_;
            offset_ += kDataEntrySize;
        }
    }

    // Each distinct name once: a 16-bit length, then its UTF-16 code units.
    void PlaceStrings() {
        auto add = [this](const ResId& id) {
            if (!id.isNumber && strings_.emplace(id.name, offset_).second) {
                offset_ += 2 + 2 * static_cast<std::uint32_t>(id.name.size());
            }
        };
        for (const auto& [type, names] : tree_) {
            add(type);
            for (const auto& [name, languages] : names) add(name);
        }
        stringsEnd_ = offset_;
    }

    void PlaceData(const std::vector<Resource>& resources) {
        std::uint32_t at = Align(stringsEnd_, kDataAlign);
        for (std::size_t index : order_) {
            data_[index] = at;
            at = Align(std::uint64_t{at} + resources[index].size, kDataAlign);
        }
        sectionSize_ = at;
    }

    TypeLevel tree_;
    std::vector<std::size_t> order_;
    std::map<const NameLevel*, std::uint32_t> nameDirs_;
    std::map<const LanguageLevel*, std::uint32_t> languageDirs_;
    std::vector<std::uint32_t> dataEntry_;
    std::vector<std::uint32_t> data_;
    std::map<std::u16string, std::uint32_t> strings_;
    std::uint32_t offset_ = 0;
    std::uint32_t stringsEnd_ = 0;
    std::uint32_t sectionSize_ = 0;
    std::uint32_t relocations_ = 0;
    bool overflow_ = false;
};

void WriteFileHeader(Out& out, const Layout& layout) {
    out.Put<std::uint16_t>(kMachineAmd64);
    out.Put<std::uint16_t>(1);  // sections
    out.Put<std::uint32_t>(0);  // time stamp: none, so that builds are reproducible
    out.Put<std::uint32_t>(layout.SymbolsAt());
    out.Put<std::uint32_t>(kSymbolCount);
    out.Put<std::uint16_t>(0);  // optional header size
    out.Put<std::uint16_t>(0);  // characteristics
}

void WriteSectionHeader(Out& out, const Layout& layout) {
    out.Bytes(kSectionName, sizeof kSectionName);
    out.Put<std::uint32_t>(0);  // virtual size
    out.Put<std::uint32_t>(0);  // virtual address
    out.Put<std::uint32_t>(layout.SectionSize());
    out.Put<std::uint32_t>(kHeadersSize);  // the section's bytes follow the headers
    out.Put<std::uint32_t>(layout.RelocationsAt());
    out.Put<std::uint32_t>(0);  // line numbers
    out.Put<std::uint16_t>(layout.RelocationCountField());
    out.Put<std::uint16_t>(0);  // line numbers
    out.Put<std::uint32_t>(kSectionFlags | (layout.Overflow() ? kRelocOverflow : 0));
}

template <typename Level>
void WriteDirectoryHeader(Out& out, const Level& level) {
    std::size_t named = 0;
    std::size_t ids = 0;
    for (const auto& item : level) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item.first)>, ResId>) {
            (item.first.isNumber ? ids : named)++;
        } else {
            ids++;
        }
    }
    // Each count is a 16-bit field; a wrapped one would hide entries from the loader.
    if (named > 0xFFFF || ids > 0xFFFF) {
        throw PackError("a resource directory level holds " + std::to_string(named) + " names and " +
                        std::to_string(ids) + " numbers; at most 65535 of each fit");
    }
    out.Put<std::uint32_t>(0);  // characteristics
    out.Put<std::uint32_t>(0);  // time stamp: none, so that builds are reproducible
    out.Put<std::uint16_t>(0);  // major version
    out.Put<std::uint16_t>(0);  // minor version
    out.Put<std::uint16_t>(static_cast<std::uint16_t>(named));
    out.Put<std::uint16_t>(static_cast<std::uint16_t>(ids));
}

void WriteDirectories(Out& out, const Layout& layout) {
    auto putName = [&](const ResId& id) {
        out.Put<std::uint32_t>(id.isNumber ? id.number : (kNameIsString | layout.Strings().at(id.name)));
    };
    WriteDirectoryHeader(out, layout.Tree());
    for (const auto& [type, names] : layout.Tree()) {
        putName(type);
        out.Put<std::uint32_t>(kTargetIsDirectory | layout.NameDirectory(names));
    }
    for (const auto& [type, names] : layout.Tree()) {
        WriteDirectoryHeader(out, names);
        for (const auto& [name, languages] : names) {
            putName(name);
            out.Put<std::uint32_t>(kTargetIsDirectory | layout.LanguageDirectory(languages));
        }
    }
    for (const auto& [type, names] : layout.Tree()) {
        for (const auto& [name, languages] : names) {
            WriteDirectoryHeader(out, languages);
            for (const auto& [language, index] : languages) {
                out.Put<std::uint32_t>(language);
                out.Put<std::uint32_t>(layout.DataEntry(index));
            }
        }
    }
}

void WriteDataEntries(Out& out, const Layout& layout, const std::vector<Resource>& resources) {
    for (std::size_t index : layout.Order()) {
        out.Put<std::uint32_t>(layout.Data(index));  // made image-relative by the relocation
        out.Put<std::uint32_t>(resources[index].size);
        out.Put<std::uint32_t>(resources[index].codePage);
        out.Put<std::uint32_t>(0);  // reserved
    }
}

// In the order of their offsets, then padded up to the data.
void WriteStrings(Out& out, const Layout& layout) {
    std::vector<std::pair<std::uint32_t, const std::u16string*>> byOffset;
    for (const auto& [text, at] : layout.Strings()) byOffset.emplace_back(at, &text);
    std::sort(byOffset.begin(), byOffset.end());
    for (const auto& [at, text] : byOffset) {
        out.Put<std::uint16_t>(static_cast<std::uint16_t>(text->size()));
        for (char16_t c : *text) out.Put<std::uint16_t>(static_cast<std::uint16_t>(c));
    }
    out.Zeros(Align(layout.StringsEnd(), kDataAlign) - layout.StringsEnd());
}

void WriteData(Out& out, const Layout& layout, const std::vector<Resource>& resources) {
    for (std::size_t index : layout.Order()) {
        const Resource& r = resources[index];
        if (r.file.empty()) {
            out.Bytes(r.bytes.data(), r.bytes.size());
        } else {
            StreamFile(out, r);
        }
        const std::uint64_t end = std::uint64_t{layout.Data(index)} + r.size;
        out.Zeros(Align(end, kDataAlign) - end);
    }
}

// One per data entry, against the section symbol.
void WriteRelocations(Out& out, const Layout& layout) {
    if (layout.Overflow()) {
        out.Put<std::uint32_t>(layout.RelocationRecords());
        out.Put<std::uint32_t>(0);
        out.Put<std::uint16_t>(0);
    }
    for (std::size_t index : layout.Order()) {
        out.Put<std::uint32_t>(layout.DataEntry(index));
        out.Put<std::uint32_t>(0);  // the section symbol
        out.Put<std::uint16_t>(kRelAddr32Nb);
    }
}

// The section symbol with its section-definition record, then the empty string table.
void WriteSymbols(Out& out, const Layout& layout) {
    out.Bytes(kSectionName, sizeof kSectionName);
    out.Put<std::uint32_t>(0);  // value
    out.Put<std::int16_t>(1);   // section number
    out.Put<std::uint16_t>(0);  // type
    out.Put<std::uint8_t>(kStorageClassStatic);
    out.Put<std::uint8_t>(1);  // auxiliary records
    out.Put<std::uint32_t>(layout.SectionSize());
    out.Put<std::uint16_t>(layout.RelocationCountField());
    out.Put<std::uint16_t>(0);  // line numbers
    out.Put<std::uint32_t>(0);  // checksum
    out.Put<std::uint16_t>(0);  // associated section
    out.Put<std::uint8_t>(0);   // selection
    out.Zeros(3);
    out.Put<std::uint32_t>(4);  // string table size: only the size field
}

}  // namespace

void WriteResourceObject(std::vector<Resource> resources, const std::filesystem::path& outPath) {
    const Layout layout(resources);
    Out out(outPath);
    WriteFileHeader(out, layout);
    WriteSectionHeader(out, layout);
    WriteDirectories(out, layout);
    WriteDataEntries(out, layout, resources);
    WriteStrings(out, layout);
    WriteData(out, layout, resources);
    WriteRelocations(out, layout);
    WriteSymbols(out, layout);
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
