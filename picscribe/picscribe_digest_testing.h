// SHA-256 of a byte string, to check extracted files against the peer's digests.
#pragma once

#include <string>

namespace picscribe_test {

// Lower-case hex digest (FIPS 180-4).
std::string sha256_hex(const std::string& data);

} // namespace picscribe_test
