// The digest of a payload entry's bytes: XXH3 with 64 bits, the same function for the
// packer (which stores it) and the setup (which checks it). XXH3 is made for checking
// large data at memory speed; a damaged byte changes it.
#pragma once

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstddef>
#include <cstdint>

namespace Payload {

inline std::uint64_t PayloadDigest(const void* data, std::size_t size) noexcept { return XXH3_64bits(data, size); }

// The same digest over bytes that arrive in pieces (files streamed at build time).
class PayloadDigester {
public:
    PayloadDigester() noexcept { XXH3_64bits_reset(&state_); }
    void Add(const void* data, std::size_t size) noexcept { XXH3_64bits_update(&state_, data, size); }
    std::uint64_t Digest() const noexcept { return XXH3_64bits_digest(&state_); }

private:
    XXH3_state_t state_;
};

}  // namespace Payload
