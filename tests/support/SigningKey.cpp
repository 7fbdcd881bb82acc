#include "tests/support/SigningKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <map>
#include <stdexcept>

#include "engine/base/Settings.h"
#include "engine/bundles/ManifestSignature.h"

namespace test {

namespace {

std::string MakeKeyPem() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    BIO* bio = BIO_new(BIO_s_mem());
    if (!key || !bio || PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("cannot make an Ed25519 test key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, size_t(size));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

}  // namespace

const std::string& SigningKeyPem(int which) {
    static std::map<int, std::string> keys;
    auto it = keys.find(which);
    if (it == keys.end()) it = keys.emplace(which, MakeKeyPem()).first;
    return it->second;
}

std::string SigningPublicKeyHex(int which) {
    return eng::ManifestSignature::Hex(eng::ManifestSignature::PublicKeyOf(SigningKeyPem(which)));
}

void TrustTestSigningKey() {
    eng::Settings::Set("bundle_public_key", SigningPublicKeyHex());
}

}  // namespace test
