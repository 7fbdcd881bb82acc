/*
 * Signs manifests and checks their signatures with OpenSSL's Ed25519, and converts public keys
 * between raw bytes and hex. Sign and PublicKeyOf both start from a PEM private key read by
 * PrivateKey, while Verify needs only the 32 raw bytes that ParsePublicKey gives. Verify reports
 * success by returning and refusal by throwing BundleError; the key and signing functions throw
 * standard exceptions instead. OpenSSL objects sit in unique_ptrs, so a throw halfway frees them.
 */
#include "engine/bundles/ManifestSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

#include "engine/bundles/BundleError.h"

namespace eng {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// Takes both letter cases, so a key pasted in upper case parses, although Hex writes lower case.
// -1 marks any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The BIO reads from `pem` without copying it, so the string must stay alive until the key is
// parsed. No passphrase callback is given, so OpenSSL's default one asks on the terminal if the
// PEM is encrypted.
Key PrivateKey(const std::string& pem) {
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key) throw std::runtime_error("not a private key in PEM form");
    // PEM can hold an RSA or EC key just as well, and those parse without error, so the type is
    // checked separately.
    if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw std::runtime_error("not an Ed25519 key (make one with: openssl genpkey -algorithm ed25519)");
    return key;
}

}  // namespace

ManifestSignature::PublicKey ManifestSignature::ParsePublicKey(const std::string& hex, const std::string& settingName) {
    const std::string what = "setting \"" + settingName + "\" must be the 32-byte Ed25519 public key as 64 hex digits";
    // With the length settled first, hex[i + 1] and key[i / 2] below stay in range.
    if (hex.size() != 2 * kPublicKeyBytes)
        throw std::invalid_argument(what + ": it has " + std::to_string(hex.size()) + " characters");
    PublicKey key{};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
        // Places are counted from 1: at i = 4 a bad high digit is reported as character 5, a bad
        // low one as character 6. For a good pair such as "a7" the byte is 10 * 16 + 7 = 167.
        if (high < 0 || low < 0)
            throw std::invalid_argument(what + ": character " + std::to_string(i + (high < 0 ? 1 : 2)) +
                                        " is not a hex digit");
        key[i / 2] = uint8_t(high * 16 + low);
    }
    return key;
}

std::string ManifestSignature::Hex(const PublicKey& key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : key) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

void ManifestSignature::Verify(const std::string& manifest, const std::string& signature, const PublicKey& key,
                               const std::string& source) {
    const std::string where = "bundle manifest '" + source + "'";
    if (signature.size() != kSignatureBytes)
        throw BundleError(where + ": its signature must be " + std::to_string(kSignatureBytes) + " bytes, is " +
                          std::to_string(signature.size()));
    const Key pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    const Context ctx(EVP_MD_CTX_new());
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL refuses a
    // digest set here.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        throw BundleError(where + ": cannot check its signature (OpenSSL has no Ed25519)");
    // Ed25519 signs the message itself, in one pass: no digest of our choosing in between.
    const int ok =
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size());
    // Compared with exactly 1: OpenSSL gives 0 for a mismatch but may give a negative number for
    // other errors, which a plain truth test would take for success.
    if (ok != 1)
        throw BundleError(where +
                          ": its signature does not match the setting \"bundle_public_key\" (the manifest was changed "
                          "or signed by another key)");
}

// Ed25519 signatures are deterministic, so the same manifest and key give the same 64 bytes each
// time.
std::string ManifestSignature::Sign(const std::string& manifest, const std::string& pem) {
    const Key key = PrivateKey(pem);
    const Context ctx(EVP_MD_CTX_new());
    std::string signature(kSignatureBytes, '\0');
    // Goes in as the room in the buffer and comes back as the bytes written, hence the check
    // against kSignatureBytes afterwards.
    size_t length = signature.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) != 1 ||
        length != kSignatureBytes)
        throw std::runtime_error("signing the manifest failed");
    return signature;
}

ManifestSignature::PublicKey ManifestSignature::PublicKeyOf(const std::string& pem) {
    const Key key = PrivateKey(pem);
    PublicKey out{};
    size_t length = out.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), out.data(), &length) != 1 || length != out.size())
        throw std::runtime_error("cannot read the public half of the key");
    return out;
}

}  // namespace eng
