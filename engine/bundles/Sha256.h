#pragma once
// SHA-256 through OpenSSL, as lower-case hex: the form the manifest stores.
#include <string>

namespace eng {

std::string Sha256Hex(const std::string& bytes);

}  // namespace eng
