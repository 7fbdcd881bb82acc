/*
 * Gets a bundle's bytes from the cache folder or over HTTP. Fetch is polled: the first call tries
 * the cache and otherwise starts the transfer, and later calls return false until it is done.
 * Verified then writes downloaded bytes to the cache for the next start.
 */
#include "engine/bundles/WebBundleLoader.h"

#include <filesystem>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/bundles/BundleError.h"
#include "engine/bundles/Sha256.h"
#include "engine/services/HttpPoster.h"

namespace eng {

// A negative byte limit is raised to 0 before the cast, which would otherwise wrap it to a huge
// size; the default 64 << 20 is 67108864 bytes.
WebBundleLoader::WebBundleLoader(BundleInfo info, std::string url, bool useCache)
    : BundleLoader(std::move(info), std::move(url)),
      mUseCache(useCache),
      mTimeoutSeconds(Settings::GetFloat("bundle_download_timeout_seconds", 30)),
      mMaxBytes(size_t(std::max(0, Settings::GetInt("bundle_download_max_bytes", 64 << 20)))) {}

std::string WebBundleLoader::CacheFolder() {
    return Application::PersistentDataPath() + "/BundleCache";
}

std::string WebBundleLoader::CachePath() const {
    return CacheFolder() + "/" + Info().fileName;
}

bool WebBundleLoader::Fetch(std::string& stored) {
    if (!mRequest) {
        if (mUseCache && std::filesystem::exists(CachePath())) {
            std::string cached = ReadFile(CachePath());
            // A copy the manifest no longer vouches for is fetched again, never used.
            if (Sha256Hex(cached) == Info().sha256) {
                // Makes Verified skip writing back the bytes just read from that file.
                mFromCache = true;
                stored = std::move(cached);
                return true;
            }
        }
        // Once this is set, later calls skip the cache and only poll the transfer.
        mRequest = HttpPoster::Get(Address(), mTimeoutSeconds, mMaxBytes);
        return false;
    }
    if (!mRequest->done) return false;
    if (mRequest->failed) throw BundleError(Where() + " could not be downloaded: " + mRequest->error);
    stored = std::move(mRequest->responseText);
    return true;
}

void WebBundleLoader::Verified(const std::string& stored) {
    if (!mUseCache || mFromCache) return;
    try {
        WriteFileAtomic(CachePath(), stored);
    } catch (const std::exception& e) {
        // Without a cached copy the next start downloads it again; nothing is lost.
        Log::Warning(LogCategory::Bundles, Where() + " is not kept in the cache: " + e.what());
    }
}

}  // namespace eng
