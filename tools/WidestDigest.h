// The payload digest of PayloadDigest.h computed with the widest vector unit that the
// processor has and the system saves: what the setup's check reads every byte with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace MyTools {

using DigestFunction = std::uint64_t (*)(const void* data, std::size_t size);

struct DigestVariant {
    const char* unit;
    DigestFunction digest;
    bool runnable;  // on this processor and system
};

// SSE2, AVX2 and AVX-512, narrowest first.
std::array<DigestVariant, 3> DigestVariants() noexcept;

std::uint64_t WidestDigest(const void* data, std::size_t size) noexcept;

}  // namespace MyTools
