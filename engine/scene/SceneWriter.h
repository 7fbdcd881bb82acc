#pragma once
// Writes objects, their children and their components' fields as a scene document (the
// format SceneLoader.h describes). Copies go through the same writing and building, so that a
// field saved is a field copied.
#include <nlohmann/json.hpp>
#include <vector>

namespace eng {

class SceneObject;

// `forCopy`: ids are the live instance ids (references to outside objects keep pointing at
// them) and rotations are written as quaternions, exactly; otherwise ids count from 1,
// references to outside objects are written as null and rotations as Euler degrees.
nlohmann::json WriteObjects(const std::vector<SceneObject*>& roots, bool forCopy);

// `o` and everything under it, parents before children.
void CollectPreOrder(SceneObject* o, std::vector<SceneObject*>& out);

}  // namespace eng
