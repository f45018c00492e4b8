/* The payload digest (XXH3 with 64 bits) for one vector unit: compiled once for SSE2,
 * AVX2 and AVX-512 (tools/CMakeLists.txt names the function and the unit), so that the
 * image carries only this function in each form, not all of xxhash's dispatcher. */
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <stddef.h>
#include <stdint.h>

/* XXH3's default secret, kept by one form (DIGEST_OWNS_SECRET) for all three, which would
 * otherwise carry a copy each. */
#ifdef DIGEST_OWNS_SECRET
const void* const PayloadDigestSecret = XXH3_kSecret;
#else
extern const void* const PayloadDigestSecret;
#endif

/* With the default secret, the same digest as XXH3_64bits. */
uint64_t DIGEST_FUNCTION(const void* data, size_t size) {
    return XXH3_64bits_withSecret(data, size, PayloadDigestSecret, XXH3_SECRET_DEFAULT_SIZE);
}
