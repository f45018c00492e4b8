// Choosing the digest's vector unit once, from what the processor reports and what the
// system saves on a thread switch (a unit whose registers it does not save is unusable).
#include "WidestDigest.h"

#include "StampHooks.h"

#include <cpuid.h>

extern "C" {
std::uint64_t PayloadDigestSse2(const void* data, std::size_t size);
std::uint64_t PayloadDigestAvx2(const void* data, std::size_t size);
std::uint64_t PayloadDigestAvx512(const void* data, std::size_t size);
}

namespace MyTools {

namespace {

// The register state the system saves (XCR0), where it says it manages that (OSXSAVE).
std::uint64_t SavedState() noexcept {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE) || !(ecx & bit_AVX)) return 0;
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (std::uint64_t{high} << 32) | low;
}

}  // namespace

std::array<DigestVariant, 3> DigestVariants() noexcept {
    constexpr std::uint64_t kAvxState = 0x6;          // SSE and upper YMM halves
    constexpr std::uint64_t kAvx512State = 0xE0 | kAvxState;  // and opmasks, upper ZMM halves, ZMM16-31
    const std::uint64_t saved = SavedState();
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) ebx = 0;
    return {{
        {"SSE2", &PayloadDigestSse2, true},  // every x86-64 processor
        {"AVX2", &PayloadDigestAvx2, (ebx & bit_AVX2) && (saved & kAvxState) == kAvxState},
        {"AVX-512", &PayloadDigestAvx512, (ebx & bit_AVX512F) && (saved & kAvx512State) == kAvx512State},
    }};
}

std::uint64_t WidestDigest(const void* data, std::size_t size) noexcept {
    static const DigestFunction widest = [] {
        DigestFunction chosen = nullptr;
        for (const DigestVariant& variant : DigestVariants()) {
            if (variant.runnable) chosen = variant.digest;
        }
        return chosen;
    }();
    // Not a StampSpan: it runs inside guarded reads, whose fault jumps out past destructors.
    SetupStampEnter(Base::StampPoint::kDigest);
    const std::uint64_t digest = widest(data, size);
    SetupStampLeave(Base::StampPoint::kDigest);
    return digest;
}

}  // namespace MyTools
