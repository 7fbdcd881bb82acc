#pragma once
// The game's rule for reading a bundle: encrypted bundles through the decryptor when their
// label is exactly the decryptor's, plain ones from the bundle folder (or, for a remote
// location, over the web).
#include <memory>

#include "engine/bundles/BundleLoaderBuilder.h"
#include "engine/bundles/Decryptor.h"

namespace Tovric {

class CustomBundleLoaderBuilder : public eng::BundleLoaderBuilder {
public:
    CustomBundleLoaderBuilder(std::string baseLocation, bool useCache);
    CustomBundleLoaderBuilder(std::string baseLocation, bool useCache, std::shared_ptr<const eng::Decryptor> decryptor);

    // Throws eng::NotSupportedError "Not support the encryption algorithm '<label>'." for an
    // encrypted bundle that the decryptor cannot read.
    std::unique_ptr<eng::BundleLoader> Create(eng::BundleManager& manager, const eng::BundleInfo& bundleInfo) override;

    bool useCache;
    std::shared_ptr<const eng::Decryptor> decryptor;
};

}  // namespace Tovric
