#pragma once
// Scene and template documents read from a bundle. A template reference {"prefab": path} whose
// path the bundle itself holds is pointed at the bundle's copy, built once and kept under
// "bundle:<bundle>/<path>", so a bundled level uses its own templates; any other reference stays
// on the game's shipped files.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/bundles/Bundle.h"

namespace eng {

class SceneObject;

// Throws BundleError naming the bundle and entry.
nlohmann::json ReadBundleDocument(const Bundle& bundle, const std::string& entry);
// The template an entry holds, built on first use.
SceneObject* BundlePrefab(const Bundle& bundle, const std::string& entry);

}  // namespace eng
