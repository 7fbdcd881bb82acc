#pragma once
// Fetches a plain bundle over HTTP(S) through the engine's transfers, which never hold up a
// frame. With the cache on, a bundle that has passed the hash check is kept under
// "BundleCache/" in the data folder, and a cached copy whose hash still matches the manifest is
// used without asking the server. A download is bounded in time and size (settings
// `bundle_download_timeout_seconds`, `bundle_download_max_bytes`).
#include <memory>
#include <string>

#include "engine/bundles/BundleLoader.h"
#include "engine/services/HttpRequest.h"

namespace eng {

class WebBundleLoader : public BundleLoader {
public:
    WebBundleLoader(BundleInfo info, std::string url, bool useCache);

    // The folder cached bundles are kept in.
    static std::string CacheFolder();
    std::string CachePath() const;

protected:
    bool Fetch(std::string& stored) override;
    void Verified(const std::string& stored) override;

private:
    bool mUseCache;
    bool mFromCache = false;
    double mTimeoutSeconds;
    size_t mMaxBytes;
    std::shared_ptr<HttpRequest> mRequest;
};

}  // namespace eng
