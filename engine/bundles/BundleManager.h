#pragma once
// Brings bundles in on request, each through the loader its builder chooses, and keeps every
// bundle that came in for later requests. A failed bundle is tried afresh by the next request.
#include <map>
#include <memory>
#include <string>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleLoaderBuilder.h"
#include "engine/bundles/BundleManifest.h"

namespace eng {

struct BundleRequest {
    bool done = false;
    std::shared_ptr<Bundle> bundle;  // set when it came in
    std::string error;               // set when it did not
    float progress = 0;
    bool isDone() const { return done; }
};

class BundleManager {
public:
    BundleManager(std::shared_ptr<const BundleManifest> manifest, std::shared_ptr<BundleLoaderBuilder> builder);

    // Ends in a later frame, never within this call.
    std::shared_ptr<BundleRequest> LoadBundle(const BundleInfo& bundleInfo);
    const BundleManifest& Manifest() const { return *mManifest; }

private:
    std::shared_ptr<const BundleManifest> mManifest;
    std::shared_ptr<BundleLoaderBuilder> mBuilder;
    std::map<std::string, std::shared_ptr<BundleRequest>> mRequests;  // by bundle label
};

}  // namespace eng
