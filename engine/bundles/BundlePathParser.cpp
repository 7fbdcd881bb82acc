/*
 * Turns an asset path into a bundle and an entry by scanning the manifest. Parse has Classify sort
 * the path into one of two kinds, a file name wanted under a folder or an exact entry, then tests
 * entries with Matches until the first hit. Nothing is cached, so a change of active variants
 * shows in the next call.
 */
#include "engine/bundles/BundlePathParser.h"

#include <algorithm>

namespace eng {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string FileNameOf(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

// The folder a request names by its form ("scenes/" or "prefabs/") and the file it wants there;
// an empty folder means the request is an entry path to match exactly.
struct Request {
    std::string folder;
    std::string fileName;
    std::string exact;
};

// "Scenes/Stage_1" and "scenes/Stage_1.json" both become folder "scenes/" and file "Stage_1.json".
// A further "/", as in "scenes/a/B.json", falls through to an exact match, where letter case
// counts.
Request Classify(const std::string& assetPath) {
    const std::string scenes = "scenes/";
    if (assetPath.size() > scenes.size() && Lower(assetPath.substr(0, scenes.size())) == scenes) {
        std::string name = assetPath.substr(scenes.size());
        if (name.ends_with(".json")) name.resize(name.size() - 5);
        if (name.find('/') == std::string::npos) return {scenes, name + ".json", ""};
    }
    if (assetPath.find('/') == std::string::npos && !assetPath.ends_with(".json"))
        return {"prefabs/", assetPath + ".json", ""};
    return {"", "", assetPath};
}

bool Matches(const Request& r, const std::string& entry) {
    if (r.folder.empty()) return entry == r.exact;
    return entry.starts_with(r.folder) && FileNameOf(entry) == r.fileName;
}

}  // namespace

BundlePathParser::BundlePathParser(std::shared_ptr<const BundleManifest> manifest) : mManifest(std::move(manifest)) {}

std::optional<BundleAssetLocation> BundlePathParser::Parse(const std::string& assetPath) const {
    if (assetPath.empty()) return std::nullopt;
    const Request request = Classify(assetPath);
    // Variants form the outer loop, so a preferred variant wins even from a later bundle. The
    // returned pointer refers into the manifest's own list.
    for (const std::string& variant : mManifest->ActiveVariants())
        for (const BundleInfo& b : mManifest->Bundles()) {
            if (b.variant != variant) continue;
            for (const std::string& entry : b.assets)
                if (Matches(request, entry)) return BundleAssetLocation{&b, entry};
        }
    return std::nullopt;
}

}  // namespace eng
