#pragma once
// Chooses, per bundle, the loader that reads it. The game supplies the rule (which loader for
// which location and encryption); the framework calls it once per bundle it brings in.
#include <memory>
#include <string>

#include "engine/bundles/BundleInfo.h"
#include "engine/bundles/BundleLoader.h"

namespace eng {

class BundleManager;

class BundleLoaderBuilder {
public:
    // `baseLocation`: a local folder or an http(s) address of one.
    explicit BundleLoaderBuilder(std::string baseLocation) : mBaseLocation(std::move(baseLocation)) {}
    virtual ~BundleLoaderBuilder() = default;

    const std::string& BaseLocation() const { return mBaseLocation; }
    // Throws (NotSupportedError) when no loader of this builder can read the bundle.
    virtual std::unique_ptr<BundleLoader> Create(BundleManager& manager, const BundleInfo& bundleInfo) = 0;

    static bool IsRemote(const std::string& location);
    // A bundle's address: its file name under the location, with exactly one "/" between.
    static std::string Resolve(const std::string& location, const std::string& fileName);

private:
    std::string mBaseLocation;
};

}  // namespace eng
