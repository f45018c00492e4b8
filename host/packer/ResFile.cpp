// .res file reader.
#include "ResFile.h"

#include "PackError.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace packer {

namespace {

class Reader {
public:
    Reader(const std::vector<char>& data, const std::string& path) : data_(data), path_(path) {}

    std::size_t Offset() const { return offset_; }
    bool AtEnd() const { return offset_ >= data_.size(); }
    void Seek(std::size_t offset) {
        if (offset > data_.size()) Fail();
        offset_ = offset;
    }
    void AlignTo4(std::size_t base) { Seek(base + ((offset_ - base + 3) & ~std::size_t{3})); }

    template <typename T>
    T Read() {
        if (data_.size() - offset_ < sizeof(T)) Fail();
        T value;
        std::memcpy(&value, data_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    ResId ReadId() {
        const auto first = Read<std::uint16_t>();
        if (first == 0xFFFF) return ResId::Number(Read<std::uint16_t>());
        ResId id;
        for (std::uint16_t c = first; c != 0; c = Read<std::uint16_t>()) id.name.push_back(static_cast<char16_t>(c));
        return id;
    }

    [[noreturn]] void Fail() const { throw PackError(path_ + ": not a valid .res file"); }

private:
    const std::vector<char>& data_;
    std::string path_;
    std::size_t offset_ = 0;
};

}  // namespace

std::vector<Resource> ReadResFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError("cannot read the resource file " + path.string());
    const std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::vector<Resource> resources;
    Reader reader(data, path.string());
    while (!reader.AtEnd()) {
        const std::size_t header = reader.Offset();
        const auto dataSize = reader.Read<std::uint32_t>();
        const auto headerSize = reader.Read<std::uint32_t>();
        Resource resource;
        resource.type = reader.ReadId();
        resource.name = reader.ReadId();
        reader.AlignTo4(header);
        reader.Read<std::uint32_t>();  // data version
        reader.Read<std::uint16_t>();  // memory flags
        resource.language = reader.Read<std::uint16_t>();
        // A header size short of the fields just read would seek back, to the same header at worst.
        if (header + headerSize < reader.Offset()) reader.Fail();
        reader.Seek(header + headerSize);
        const std::size_t start = reader.Offset();
        reader.Seek(start + dataSize);
        reader.AlignTo4(header);
        // The leading empty entry only marks the file as 32-bit.
        if (dataSize == 0 && resource.type.isNumber && resource.type.number == 0) continue;
        resource.size = dataSize;
        resource.bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                              data.begin() + static_cast<std::ptrdiff_t>(start + dataSize));
        resources.push_back(std::move(resource));
    }
    return resources;
}

}  // namespace packer
