// COM initialised for the calling thread as a single-threaded apartment, as the
// application does at start, and uninitialised again at the end.
#pragma once

#include <objbase.h>

#include <stdexcept>

class ComApartment {
public:
    ComApartment() {
        if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) throw std::runtime_error("CoInitializeEx");
    }
    ~ComApartment() { ::CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};
