// Finding entries in a copy of the setup from outside, and damaging their bytes.
#include "DamagedCopy.h"

#include "Handles.h"
#include "RemoteWindow.h"
#include "support/Files.h"

#include <windows.h>

#include <cstdint>

namespace UiDriver {

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

std::string EntryOf(std::string line) {
    for (char& c : line) {
        if (c == ' ' || c == '-' || c == '.' || c == '\\') c = '_';
    }
    return line;
}

const char* DigestEntry() { return MAKEINTRESOURCEA(1); }

Span EntrySpan(const std::string& exePath, const char* entry) {
    // As a data file the module is the file mapped flat: addresses are file offsets.
    const Base::UniqueModule module(::LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) throw DriverError("cannot open " + exePath);
    HRSRC found = ::FindResourceA(module.Get(), entry, MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? ::LoadResource(module.Get(), found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (!data) throw DriverError(exePath + " lacks an entry");
    const auto base = reinterpret_cast<std::uintptr_t>(module.Get()) & ~std::uintptr_t{3};
    return {static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(data) - base), ::SizeofResource(module.Get(), found)};
}

Span ListLineSpan(const std::string& exePath, const std::string& line) {
    const Span list = EntrySpan(exePath, "FILE_LST");
    const std::string text = ReadFileBytes(exePath).substr(list.offset, list.size);
    const std::size_t at = ("\n" + text).find("\n" + line + "\r");
    if (at == std::string::npos) throw DriverError("the list of " + exePath + " has no line " + line);
    return {list.offset + at, line.size()};
}

namespace {

template <typename Change>
void ChangeByteAt(const std::string& path, std::size_t offset, Change change) {
    std::string bytes = ReadFileBytes(path);
    if (offset >= bytes.size()) throw DriverError(path + " is shorter than the damage's place");
    bytes[offset] = change(bytes[offset]);
    WriteFileBytes(path, bytes);
}

}  // namespace

void FlipBitAt(const std::string& path, std::size_t offset) {
    ChangeByteAt(path, offset, [](char c) { return static_cast<char>(c ^ 0x10); });
}

void ZeroByteAt(const std::string& path, std::size_t offset) {
    ChangeByteAt(path, offset, [](char) { return '\0'; });
}

}  // namespace UiDriver
