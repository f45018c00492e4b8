/* The payload digest (XXH3 with 64 bits) for one vector unit: compiled once for SSE2,
 * AVX2 and AVX-512 (tools/CMakeLists.txt names the function and the unit), so that the
 * image carries only this function in each form, not all of xxhash's dispatcher. */
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <stddef.h>
#include <stdint.h>

uint64_t DIGEST_FUNCTION(const void* data, size_t size) { return XXH3_64bits(data, size); }
