// The verified limit's check, computed like the setup's own (WidestDigest.h), so the two
// pay the same for reading every byte once.
#include "LimitCheck.h"

#include "DigestTable.h"
#include "PayloadRules.h"
#include "WidestDigest.h"

#include <string>

namespace BenchCompare {

bool DigestMatches(std::string_view table, std::string_view entry, std::string_view bytes) {
    const auto expected = Payload::FindDigest(table, Payload::StoredName(std::string(entry)));
    return expected && *expected == MyTools::WidestDigest(bytes.data(), bytes.size());
}

}  // namespace BenchCompare
