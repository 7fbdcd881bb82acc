#pragma once
// What the decrypting loader needs of a cipher: the label bundles are matched against and the
// decryption of a whole file.
#include <string>

namespace eng {

class Decryptor {
public:
    virtual ~Decryptor() = default;
    // Compared exactly (letter case included) with a bundle's encoding label.
    virtual std::string AlgorithmName() const = 0;
    // Throws BundleError when the bytes do not decrypt (wrong key, damaged file).
    virtual std::string Decrypt(const std::string& encrypted) const = 0;
};

}  // namespace eng
