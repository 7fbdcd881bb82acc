#pragma once
// The list of every bundle in a bundle folder: a JSON file beside the bundles.
//
//   {"bundles": [
//     {"name": "levels", "file": "levels.bundle", "variant": "", "encrypted": true,
//      "encoding": "AES128_CBC_PKCS7", "sha256": "9f86d0...",
//      "assets": ["scenes/Stage_1.json", "prefabs/Tree.json"]}
//   ]}
//
// "variant", "encrypted" and "encoding" may be left out (plain bundle of the "" variant). File
// names and asset paths are relative, with "/" between folders, and never climb out with "..".
// The game reads only a signed manifest (LoadSigned, ManifestSignature.h).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bundles/BundleInfo.h"
#include "engine/bundles/ManifestSignature.h"

namespace eng {

class BundleManifest {
public:
    static constexpr const char* kFileName = "manifest.json";

    BundleManifest() = default;
    explicit BundleManifest(std::vector<BundleInfo> bundles);

    // Throws BundleError naming the file (and the bundle and field) when it cannot be used.
    static BundleManifest Load(const std::string& path);
    // `source` names the text in messages.
    static BundleManifest Parse(const std::string& text, const std::string& source);
    // The manifest at `path`, trusted only when the file beside it ("manifest.json.sig") holds a
    // valid Ed25519 signature of its exact bytes by `key`; an unsigned, changed or otherwise
    // signed manifest throws BundleError naming the file, before a single entry is read.
    static BundleManifest LoadSigned(const std::string& path, const ManifestSignature::PublicKey& key);
    // The same for text already read (`signature`: the signature file's bytes).
    static BundleManifest ParseSigned(const std::string& text, const std::string& signature,
                                      const ManifestSignature::PublicKey& key, const std::string& source);
    nlohmann::ordered_json ToJson() const;

    const std::vector<BundleInfo>& Bundles() const { return mBundles; }
    // Variants looked at, in order of preference; bundles of other variants are ignored.
    const std::vector<std::string>& ActiveVariants() const { return mActiveVariants; }
    void SetActiveVariants(std::vector<std::string> variants) { mActiveVariants = std::move(variants); }
    const BundleInfo* Find(const std::string& name, const std::string& variant) const;

private:
    std::vector<BundleInfo> mBundles;
    std::vector<std::string> mActiveVariants{""};
};

// Whether a relative path stays inside its folder: not empty, not absolute, no drive letter or
// backslash, no "." or ".." part. Archive entries and manifest paths must pass.
bool IsSafeRelativePath(const std::string& path);

}  // namespace eng
