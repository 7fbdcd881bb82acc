#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

#include "engine/bundles/BundleError.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/ManifestSignature.h"
#include "fuzz/entries/FuzzEntry.h"
#include "fuzz/entries/FuzzFolder.h"

namespace fuzz {

namespace {

// A key made for this process: the fuzzer's raw inputs stand for a stranger's signatures, and
// "sign:" inputs for manifests the trusted key really signed.
const std::string& OwnKeyPem() {
    static const std::string pem = [] {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        BIO* bio = BIO_new(BIO_s_mem());
        if (!key || !bio || PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
            throw std::logic_error("cannot make an Ed25519 key");
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        std::string text(data, size_t(size));
        BIO_free(bio);
        EVP_PKEY_free(key);
        return text;
    }();
    return pem;
}

}  // namespace

Outcome LoadSignedManifest(std::string_view input) {
    static const eng::ManifestSignature::PublicKey key = eng::ManifestSignature::PublicKeyOf(OwnKeyPem());
    constexpr std::string_view kSign = "sign:";
    std::string manifest, signature;
    if (input.starts_with(kSign)) {
        manifest = std::string(input.substr(kSign.size()));
        signature = eng::ManifestSignature::Sign(manifest, OwnKeyPem());
    } else {
        const size_t cut = std::min(input.size(), eng::ManifestSignature::kSignatureBytes);
        signature = std::string(input.substr(0, cut));
        manifest = std::string(input.substr(cut));
    }
    // Through real files, as the game reads a bundle folder.
    const std::string path = ScratchFolder() + "manifest.json";
    WriteScratchFile(path, manifest);
    WriteScratchFile(path + ".sig", signature);
    try {
        eng::BundleManifest::LoadSigned(path, key);
    } catch (const eng::BundleError&) {
        return Outcome::Rejected;
    }
    return Outcome::Accepted;
}

}  // namespace fuzz
