/*
 * Encrypts and decrypts whole strings with AES-CBC. The constructor refuses a key size, key or
 * vector that does not fit, so Run, which does the work for both directions, can rely on them. No
 * cipher state is kept between calls.
 */
#include "engine/bundles/AesDecryptor.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/bundles/BundleError.h"

namespace eng {

namespace {

constexpr size_t kBlock = 16;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Null marks an unsupported size; the constructor tests for it before it works out the key length
// from the size.
const EVP_CIPHER* CipherFor(int keySize) {
    switch (keySize) {
        case 128:
            return EVP_aes_128_cbc();
        case 192:
            return EVP_aes_192_cbc();
        case 256:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

}  // namespace

AesDecryptor::AesDecryptor(int keySize, std::string key, std::string iv)
    : mKeySize(keySize), mKey(std::move(key)), mIv(std::move(iv)) {
    if (!CipherFor(mKeySize))
        throw BundleError("AES key size must be 128, 192 or 256 bits, not " + std::to_string(mKeySize));
    if (mKey.size() != size_t(mKeySize / 8))
        throw BundleError("an AES-" + std::to_string(mKeySize) + " key has " + std::to_string(mKeySize / 8) +
                          " bytes, this one has " + std::to_string(mKey.size()));
    if (mIv.size() != kBlock)
        throw BundleError("an AES initialisation vector has 16 bytes, this one has " + std::to_string(mIv.size()));
}

std::string AesDecryptor::AlgorithmName() const {
    return "AES" + std::to_string(mKeySize) + "_CBC_PKCS7";
}

std::string AesDecryptor::Decrypt(const std::string& encrypted) const {
    return Run(encrypted, false);
}

std::string AesDecryptor::Encrypt(const std::string& plain) const {
    return Run(plain, true);
}

std::string AesDecryptor::Run(const std::string& in, bool encrypt) const {
    // A fresh context for each call starts the chain from mIv again, so results do not depend on
    // earlier calls.
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    const auto* k = reinterpret_cast<const unsigned char*>(mKey.data());
    const auto* v = reinterpret_cast<const unsigned char*>(mIv.data());
    // PKCS#7 completion is EVP's default padding.
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), CipherFor(mKeySize), k, v, encrypt ? 1 : 0, nullptr)) {
        ERR_clear_error();
        throw BundleError("cannot set up " + AlgorithmName());
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, with 16
    // from the update (n) and 16 from the final call (tail).
    std::string out(in.size() + kBlock, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    const bool ok =
        EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) &&
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail);
    // When decrypting, the final call fails if the length is not a multiple of 16 or the padding
    // is malformed. The error queue belongs to the thread, so it is emptied lest a later OpenSSL
    // call seem to have failed.
    if (!ok) {
        ERR_clear_error();
        throw BundleError(encrypt ? "AES encryption failed"
                                  : "does not decrypt with " + AlgorithmName() +
                                        " (wrong key or vector, or a damaged file)");
    }
    out.resize(size_t(n) + size_t(tail));
    return out;
}

}  // namespace eng
