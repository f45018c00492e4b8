// Reading an RT_RCDATA entry of the running test program.
#include "EntryBytes.h"

#include <windows.h>

#include <stdexcept>

std::string EntryBytes(const char* entry) {
    HRSRC info = ::FindResourceA(nullptr, entry, MAKEINTRESOURCEA(10));
    if (!info) throw std::runtime_error(std::string("no entry ") + entry);
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(nullptr, info)));
    return std::string(data, ::SizeofResource(nullptr, info));
}
