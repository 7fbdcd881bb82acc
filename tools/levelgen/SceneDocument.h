#pragma once
// A scene file being written (the format is engine/scene/SceneLoader.h's): objects numbered
// in the order they are added, components with only the fields the level sets, numbers
// rounded so that the text stays the same from run to run and reads well in a diff. One
// object per line.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelgen {

using json = nlohmann::ordered_json;

class SceneDocument {
public:
    // Returns the new object's id. `parent` 0 makes a root object.
    long Add(const std::string& name, long parent = 0);
    // An instance of a prefab file (path under assets/), under `parent`.
    long AddPrefab(const std::string& path, const std::string& name, long parent = 0);

    void Position(long id, const glm::vec3& p);
    void Rotation(long id, const glm::quat& q);
    void Active(long id, bool active);
    void Tag(long id, const std::string& tag);
    // Adds a component (or, on a prefab instance, overrides the fields of its component of
    // that type).
    void Component(long id, const std::string& type, json fields = json::object());
    // Sets one field of the object's first component of that type.
    void Field(long id, const std::string& type, const std::string& field, json value);

    std::string Text() const;

    // Field values.
    static json Ref(long id);
    static json Ref(long id, const std::string& component);
    static json Prefab(const std::string& path);
    static json Vec(const glm::vec3& v);
    static json Number(double v);
    // A wired event with one call.
    static json Call(long target, const std::string& method, const std::string& component = "");

private:
    json& Entry(long id);
    std::vector<json> mObjects;
};

}  // namespace levelgen
