/*
 * Picks the loader for one bundle from its manifest entry. Encryption is decided first, so an
 * encrypted bundle either gets the decrypting loader or ends in an exception and never reaches the
 * plain loaders. A plain one is read locally or over the web, depending on the location.
 */
#include "game/shell/CustomBundleLoaderBuilder.h"

#include "engine/bundles/BundleError.h"
#include "engine/bundles/DecryptingBundleLoader.h"
#include "engine/bundles/WebBundleLoader.h"
#include "game/shell/AssetBundleLauncher.h"

namespace Tovric {

// With no decryptor, Create throws for every encrypted bundle, while plain ones load as usual.
CustomBundleLoaderBuilder::CustomBundleLoaderBuilder(std::string baseLocation, bool cache)
    : CustomBundleLoaderBuilder(std::move(baseLocation), cache, nullptr) {}

CustomBundleLoaderBuilder::CustomBundleLoaderBuilder(std::string baseLocation, bool cache,
                                                     std::shared_ptr<const eng::Decryptor> bundleDecryptor)
    : BundleLoaderBuilder(std::move(baseLocation)), useCache(cache), decryptor(std::move(bundleDecryptor)) {}

std::unique_ptr<eng::BundleLoader> CustomBundleLoaderBuilder::Create(eng::BundleManager&,
                                                                     const eng::BundleInfo& bundleInfo) {
    // Always the data folder's bundle folder, whatever base location the builder was given.
    const std::string location = AssetBundleLauncher::BundleFolder();
    const std::string address = Resolve(location, bundleInfo.fileName);
    if (bundleInfo.encrypted) {
        // A missing decryptor and a label that differs from the decryptor's end the same way, in
        // the exception below.
        if (decryptor && bundleInfo.encoding == decryptor->AlgorithmName())
            return std::make_unique<eng::DecryptingBundleLoader>(bundleInfo, address, decryptor);
        throw eng::NotSupportedError("Not support the encryption algorithm '" + bundleInfo.encoding + "'.");
    }
    // The one place where useCache has an effect.
    if (IsRemote(location)) return std::make_unique<eng::WebBundleLoader>(bundleInfo, address, useCache);
    return std::make_unique<eng::LocalBundleLoader>(bundleInfo, address);
}

}  // namespace Tovric
