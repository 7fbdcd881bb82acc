#pragma once
// AES in CBC mode with PKCS#7 block completion, through OpenSSL's EVP interface. The key and
// vector are raw bytes (the game passes the ASCII bytes of its settings). Encryption is here
// too, so that the bundle tool writes exactly what the game reads.
#include <string>

#include "engine/bundles/Decryptor.h"

namespace eng {

class AesDecryptor : public Decryptor {
public:
    // `keySize` in bits: 128, 192 or 256; `key` must hold keySize / 8 bytes and `iv` 16.
    // Throws BundleError otherwise.
    AesDecryptor(int keySize, std::string key, std::string iv);

    // "AES" + key size + "_CBC_PKCS7", e.g. "AES128_CBC_PKCS7".
    std::string AlgorithmName() const override;
    std::string Decrypt(const std::string& encrypted) const override;
    std::string Encrypt(const std::string& plain) const;

private:
    std::string Run(const std::string& in, bool encrypt) const;
    int mKeySize;
    std::string mKey;
    std::string mIv;
};

}  // namespace eng
