#pragma once
// Scene and prefab files: JSON documents of objects with ids, names, tags, active flags,
// parents, transforms and components with their fields.
//
//   {"objects": [
//     {"id": 7, "name": "Tree (3)", "tag": "Untagged", "active": true, "parent": 2,
//      "position": [4, 0, 12], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "persistent": false,
//      "components": [{"type": "Tree", "enabled": true, "fields": {"score": 1, "mSaw": {"ref": 8}}}]},
//     {"id": 9, "prefab": "prefabs/wagon.json", "parent": 2, "position": [0, 0, 3],
//      "components": [{"type": "TrainNode", "fields": {...overrides...}}]}
//   ]}
//
// The work is split by job: SceneBuilder.h builds objects, FieldReader.h reads fields,
// RefResolver.h resolves references, SceneWriter.h saves.
//
// Rotations are Euler degrees [x, y, z] or a quaternion [x, y, z, w]. References are
// {"ref": id} (optionally with "component": "Type"), templates {"prefab": "prefabs/x.json"},
// text assets {"asset": "config/common.csv"}, wired events
// [{"target": id, "method": "Name", "component": "Type", "arg": value}], where the argument may
// also be an object, {"ref": id} or {"ref": id, "component": "Animator"}. Every field is
// optional and keeps its default when absent; an unknown field or a value of the wrong kind
// is an error naming the file, the object id and the field.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/JsonField.h"

namespace eng {

class SceneObject;
struct Scene;

// A bad scene or prefab file; its message reads like every file error (JsonField.h).
using SceneError = JsonFileError;

class SceneLoader {
public:
    // Reads and parses a file given relative to assets/, or takes it from what was read
    // ahead (SceneReadAhead.h).
    static nlohmann::json ReadDocument(const std::string& relativePath);
    // Reads and parses the file itself; safe on any thread.
    static nlohmann::json ReadFromDisk(const std::string& relativePath);
    // Creates the document's objects in `scene` and wakes them (Awake, OnEnable) in file order.
    // Returns the root objects in file order. Throws SceneError.
    static std::vector<SceneObject*> Load(const nlohmann::json& doc, const std::string& file, Scene* scene);
    // The template object of a prefab file, loaded once per engine.
    static SceneObject* Prefab(const std::string& relativePath);
    // A prefab template from a document that is not a shipped file (an asset bundle's), kept
    // under `key`; references {"prefab": key} then find it. The first document for a key stays.
    static SceneObject* AddPrefab(const std::string& key, const nlohmann::json& doc);
    // A document holding `roots` and everything under them; references to objects outside are
    // written as null, references to prefab templates as {"prefab": path}.
    static nlohmann::json Save(const std::vector<SceneObject*>& roots);
    // Deep copy of an object and its children with the live values of their fields; references
    // inside the copy point into the copy. Goes under `parent`, else into the original's scene
    // (the active scene for prefab templates).
    static SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr);
};

// Shorthands.
SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr);
template <class T>
T* Instantiate(T* component, SceneObject* parent = nullptr);

}  // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
T* Instantiate(T* component, SceneObject* parent) {
    if (!component) return nullptr;
    SceneObject* original = component->GetObject();
    SceneObject* copy = SceneLoader::Instantiate(original, parent);
    // The copy's component at the same index as the original's.
    const auto& comps = original->Components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == component) return dynamic_cast<T*>(copy->Components()[i].get());
    return copy->GetComponent<T>();
}
}  // namespace eng
