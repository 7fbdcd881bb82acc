#pragma once
// Small bundle folders for the framework's tests: archives written in memory, optionally
// encrypted, with a manifest entry that matches them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/AesDecryptor.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleError.h"
#include "engine/bundles/BundleInfo.h"
#include "engine/bundles/BundleLoaderBuilder.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/DecryptingBundleLoader.h"
#include "engine/bundles/ManifestSignature.h"
#include "engine/bundles/Sha256.h"
#include "tests/support/SigningKey.h"
#include "tests/support/TestSupport.h"

namespace test {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline const std::string kTestKey = "0123456789abcdef";
inline const std::string kTestIv = "fedcba9876543210";

// Lower-case hex, as the openssl command line takes keys and vectors.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The openssl command line that encrypts ("-e") or decrypts ("-d") `in` into `out` with the test
// key, the independent check on the bundles' own cipher.
inline std::string OpenSslCommand(const std::string& direction, const std::string& in, const std::string& out) {
    return "openssl enc " + direction + " -aes-128-cbc -K " + Hex(kTestKey) + " -iv " + Hex(kTestIv) + " -in " + in +
           " -out " + out;
}

inline std::shared_ptr<eng::AesDecryptor> TestDecryptor() {
    return std::make_shared<eng::AesDecryptor>(128, kTestKey, kTestIv);
}

// Writes `stored` as the bundle's file in `dir` and returns its manifest entry.
inline eng::BundleInfo WriteStoredBundle(const std::string& dir, const std::string& name, const std::string& stored,
                                         std::vector<std::string> assets, bool encrypted) {
    eng::BundleInfo info;
    info.name = name;
    info.fileName = name + ".bundle";
    info.encrypted = encrypted;
    if (encrypted) info.encoding = "AES128_CBC_PKCS7";
    info.sha256 = eng::Sha256Hex(stored);
    info.assets = std::move(assets);
    WriteText(dir + "/" + info.fileName, stored);
    return info;
}

// A bundle of `entries`, encrypted with `encryptWith` when given.
inline eng::BundleInfo WriteBundle(const std::string& dir, const std::string& name, const Entries& entries,
                                   const std::shared_ptr<const eng::AesDecryptor>& encryptWith = nullptr) {
    std::string stored = eng::WriteBundleArchive(entries);
    if (encryptWith) stored = encryptWith->Encrypt(stored);
    std::vector<std::string> assets;
    for (const auto& e : entries) assets.push_back(e.first);
    return WriteStoredBundle(dir, name, stored, assets, encryptWith != nullptr);
}

// Writes the manifest signed with the test key (SigningKey.h), as bundlegen --sign-key does, and
// makes the game trust that key.
inline void WriteManifest(const std::string& dir, std::vector<eng::BundleInfo> bundles) {
    const std::string text = eng::BundleManifest(std::move(bundles)).ToJson().dump(2);
    WriteText(dir + "/" + eng::BundleManifest::kFileName, text);
    WriteText(dir + "/" + eng::ManifestSignature::kFileName, eng::ManifestSignature::Sign(text, SigningKeyPem()));
    TrustTestSigningKey();
}

// Plain bundles from a local folder, encrypted ones decrypted with the test key.
class FolderLoaderBuilder : public eng::BundleLoaderBuilder {
public:
    using BundleLoaderBuilder::BundleLoaderBuilder;
    std::unique_ptr<eng::BundleLoader> Create(eng::BundleManager&, const eng::BundleInfo& info) override {
        const std::string address = Resolve(BaseLocation(), info.fileName);
        if (info.encrypted) return std::make_unique<eng::DecryptingBundleLoader>(info, address, TestDecryptor());
        return std::make_unique<eng::LocalBundleLoader>(info, address);
    }
};

}  // namespace test
