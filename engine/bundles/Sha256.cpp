/*
 * Hashes a byte string with one OpenSSL call and spells the digest as lower-case hex, throwing
 * std::runtime_error if OpenSSL reports failure.
 */
#include "engine/bundles/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace eng {

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
        throw std::runtime_error("OpenSSL could not compute a SHA-256");
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size_t(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: a byte of 0x3f becomes '3', then 'f'.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

}  // namespace eng
