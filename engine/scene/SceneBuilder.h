#pragma once
// Builds the objects of a scene document: creates them (or copies their prefab), sets names,
// flags and transforms, adds components, then parents them, and only then loads the
// components' fields, so that a field may reference any object of the document. Nothing is
// woken here; the caller wakes what it built once the whole document stands.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
struct Scene;

struct BuildTarget {
    Scene* scene = nullptr;         // where roots go
    SceneObject* parent = nullptr;  // or under this object
    bool asPrefab = false;          // prefab templates, outside every scene
};

struct Built {
    std::vector<SceneObject*> objects;  // in document order
    std::vector<SceneObject*> roots;
};

// `idsAreLive`: references to ids outside the document may name live objects (copies).
// Throws SceneError naming the file, the object and the field.
Built BuildObjects(const nlohmann::json& doc, const std::string& file, const BuildTarget& target, bool idsAreLive);
// A copy of `original` and its children with the live values of their fields, not yet woken.
SceneObject* CopyUnwoken(SceneObject* original, const BuildTarget& target);
// Awake and OnEnable of everything under `roots`, parents first.
void WakeAll(const std::vector<SceneObject*>& roots);

}  // namespace eng
