// The one thing the verified limit adds to the limit: an entry's bytes checked against the
// digest the packer stored for it, as the setup checks them before it writes a file.
#pragma once

#include <string_view>

namespace BenchCompare {

// Whether `bytes` have the digest that `table` (the payload's digest table) holds for the
// entry named `entry`; false when it holds none.
bool DigestMatches(std::string_view table, std::string_view entry, std::string_view bytes);

}  // namespace BenchCompare
