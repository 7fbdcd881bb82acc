/*
 * Takes a bundle from stored bytes to open archive in a fixed order: fetch, hash check, Verified,
 * Decode, open. Poll repeats Fetch until the bytes are there, then runs the other steps in that
 * same call. An exception from a step becomes the error text and ends the load for good.
 */
#include "engine/bundles/BundleLoader.h"

#include "engine/base/FileUtil.h"
#include "engine/bundles/BundleError.h"
#include "engine/bundles/Sha256.h"

namespace eng {

BundleLoader::BundleLoader(BundleInfo info, std::string address)
    : mInfo(std::move(info)), mAddress(std::move(address)) {}

std::string BundleLoader::Where() const {
    return "bundle '" + mInfo.Label() + "' (" + mAddress + ")";
}

bool BundleLoader::Poll() {
    if (mDone) return true;
    try {
        std::string stored;
        if (!Fetch(stored)) return false;
        const std::string hash = Sha256Hex(stored);
        if (hash != mInfo.sha256)
            throw BundleError(Where() + " is refused: its SHA-256 is " + hash + ", the manifest says " + mInfo.sha256);
        // Must come before Decode, which is given the bytes by move.
        Verified(stored);
        std::string plain;
        try {
            plain = Decode(std::move(stored));
        } catch (const std::exception& e) {
            // Decoders know nothing of the bundle, so its name and address are put in front.
            throw BundleError(Where() + " " + e.what());
        }
        mResult = std::make_shared<Bundle>(Bundle{mInfo, BundleArchive::Open(std::move(plain), mAddress)});
    } catch (const std::exception& e) {
        mError = e.what();
    }
    mDone = true;
    return true;
}

bool LocalBundleLoader::Fetch(std::string& stored) {
    try {
        stored = ReadFile(Address());
    } catch (const std::exception& e) {
        throw BundleError(Where() + ": " + e.what());
    }
    return true;
}

}  // namespace eng
