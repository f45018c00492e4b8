// Entering and leaving the thread's COM apartment.
#include "ComApartment.h"

#include <objbase.h>

namespace Base {

ComApartment::ComApartment() noexcept {
    initialised_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// Only a successful initialisation is balanced by an uninitialisation.
ComApartment::~ComApartment() {
    if (initialised_) ::CoUninitialize();
}

}  // namespace Base
