#pragma once
// Maps the paths the game asks for to a bundle and an entry in it, from the manifest:
//   "Scenes/<name>"   the scene file <name>.json anywhere under scenes/
//   "<name>"          (no "/") the template <name>.json anywhere under prefabs/
//   any other path    that entry exactly ("prefabs/look/Tree.json", "config/ads.csv")
// The manifest's active variants are tried in order; within one variant, bundles in manifest order.
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/BundleManifest.h"

namespace eng {

struct BundleAssetLocation {
    const BundleInfo* bundle = nullptr;
    std::string entry;
};

class BundlePathParser {
public:
    explicit BundlePathParser(std::shared_ptr<const BundleManifest> manifest);

    std::optional<BundleAssetLocation> Parse(const std::string& assetPath) const;

private:
    std::shared_ptr<const BundleManifest> mManifest;
};

}  // namespace eng
