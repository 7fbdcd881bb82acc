/*
 * Keeps one request per bundle label and has a BundleTasks task poll its loader, copying the
 * outcome into the request. The task shares ownership of both, so neither depends on the manager
 * staying alive.
 */
#include "engine/bundles/BundleManager.h"

#include "engine/bundles/BundleError.h"
#include "engine/bundles/BundleTasks.h"

namespace eng {

BundleManager::BundleManager(std::shared_ptr<const BundleManifest> manifest,
                             std::shared_ptr<BundleLoaderBuilder> builder)
    : mManifest(std::move(manifest)), mBuilder(std::move(builder)) {}

std::shared_ptr<BundleRequest> BundleManager::LoadBundle(const BundleInfo& bundleInfo) {
    auto& slot = mRequests[bundleInfo.Label()];
    // Pending and successful requests are shared. A failed one is replaced in the map, while its
    // earlier holders keep the old object and its error.
    if (slot && (!slot->done || slot->bundle)) return slot;
    auto request = std::make_shared<BundleRequest>();
    // Stored before Create, which is given this manager: a nested request for the same bundle
    // finds this one.
    slot = request;
    std::shared_ptr<BundleLoader> loader;
    try {
        loader = mBuilder->Create(*this, bundleInfo);
        if (!loader) throw BundleError("bundle '" + bundleInfo.Label() + "': no loader can read it");
    } catch (const std::exception& e) {
        // Reported in the next frame like any other failure, so callers see one behaviour.
        BundleTasks::Add([request, error = std::string(e.what())] {
            request->error = error;
            request->done = true;
            return true;
        });
        return request;
    }
    BundleTasks::Add([request, loader] {
        const bool ended = loader->Poll();
        request->progress = loader->Progress();
        if (!ended) return false;
        request->bundle = loader->Result();
        request->error = loader->Error();
        request->done = true;
        return true;
    });
    return request;
}

}  // namespace eng
