// Entering and leaving the thread's COM apartment.
#include "ComApartment.h"

#include "StampHooks.h"

#include <objbase.h>

namespace Base {

ComApartment::ComApartment() noexcept {
    const StampSpan stamp(StampPoint::kComApartment);
    initialised_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// Only a successful initialisation is balanced by an uninitialisation.
ComApartment::~ComApartment() {
    if (initialised_) ::CoUninitialize();
}

}  // namespace Base
