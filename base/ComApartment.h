// COM for the calling thread as a single-threaded apartment, for the owner's lifetime: what
// the application sets up at start and what the toolbox's shortcuts need.
// Errors: never raises; Initialised() says whether COM could be set up.
#pragma once

namespace Base {

class ComApartment {
public:
    ComApartment() noexcept;
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool Initialised() const noexcept { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace Base
