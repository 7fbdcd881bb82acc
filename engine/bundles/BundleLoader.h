#pragma once
// Brings one bundle in: fetches the file as stored, refuses it unless its SHA-256 is the
// manifest's, decodes it (decrypting loaders) and opens the archive. Polled once per frame by
// the bundle manager; a poll never waits for a file or the network to answer.
#include <memory>
#include <string>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleInfo.h"

namespace eng {

class BundleLoader {
public:
    BundleLoader(BundleInfo info, std::string address);
    virtual ~BundleLoader() = default;

    // Advances the load; true once it has ended, with either Result or Error set.
    bool Poll();
    bool IsDone() const { return mDone; }
    const std::shared_ptr<Bundle>& Result() const { return mResult; }
    const std::string& Error() const { return mError; }
    const BundleInfo& Info() const { return mInfo; }
    const std::string& Address() const { return mAddress; }
    // 0..1, for progress reports.
    virtual float Progress() const { return mDone ? 1.0f : 0.0f; }

protected:
    // The file's bytes as stored: true with `stored` filled once they are there, false while
    // they are still on their way. Throws (BundleError) when they cannot be had.
    virtual bool Fetch(std::string& stored) = 0;
    // The archive's bytes from the stored ones, which have passed the hash check.
    virtual std::string Decode(std::string stored) { return stored; }
    // Called with the stored bytes once they have passed the hash check.
    virtual void Verified(const std::string& stored) { (void)stored; }
    // "bundle 'levels' (/data/AssetBundles/levels.bundle)", for messages.
    std::string Where() const;

private:
    BundleInfo mInfo;
    std::string mAddress;
    bool mDone = false;
    std::shared_ptr<Bundle> mResult;
    std::string mError;
};

// Reads the bundle file from a local path.
class LocalBundleLoader : public BundleLoader {
public:
    using BundleLoader::BundleLoader;

protected:
    bool Fetch(std::string& stored) override;
};

}  // namespace eng
