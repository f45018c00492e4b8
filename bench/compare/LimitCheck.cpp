// The verified limit's check, computed like the setup's own (xxhash's dispatcher), so the
// two pay the same for reading every byte once.
#include "LimitCheck.h"

#include "DigestTable.h"
#include "PayloadRules.h"

#include <string>

#include <xxh_x86dispatch.h>

namespace BenchCompare {

bool DigestMatches(std::string_view table, std::string_view entry, std::string_view bytes) {
    const auto expected = MyTools::FindDigest(table, MyTools::StoredName(std::string(entry)));
    return expected && *expected == XXH3_64bits_dispatch(bytes.data(), bytes.size());
}

}  // namespace BenchCompare
