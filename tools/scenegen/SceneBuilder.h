#pragma once
// A compact way to write scene files from code: objects get ids in creation order, components
// list only the fields that differ from their defaults, and references are made from the
// handles the builder returns. The document comes out the same every time.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenegen {

using json = nlohmann::ordered_json;

class SceneBuilder;

// A component entry of an object; fields can be set after the objects they refer to exist.
class Comp {
public:
    Comp& Set(const std::string& field, json value);

private:
    friend class Obj;
    Comp(SceneBuilder* b, size_t object, size_t index) : mBuilder(b), mObject(object), mIndex(index) {}
    SceneBuilder* mBuilder;
    size_t mObject;
    size_t mIndex;
};

class Obj {
public:
    long Id() const;
    Obj& Tag(const std::string& tag);
    Obj& Active(bool active);
    Obj& Position(double x, double y, double z);
    Obj& Rotation(double x, double y, double z);
    Obj& Scale(double x, double y, double z);
    Comp Add(const std::string& type, json fields = json::object());
    // The first component of this type on the object.
    Comp Get(const std::string& type);

    // {"ref": id}, optionally naming the component that the reference means.
    json Ref() const;
    json Ref(const std::string& component) const;

private:
    friend class SceneBuilder;
    friend class Comp;
    Obj(SceneBuilder* b, size_t index) : mBuilder(b), mIndex(index) {}
    json& Entry() const;
    SceneBuilder* mBuilder;
    size_t mIndex;
};

class SceneBuilder {
public:
    Obj Add(const std::string& name, const Obj* parent = nullptr);
    Obj Add(const std::string& name, const Obj& parent) { return Add(name, &parent); }
    // An instance of a prefab file (under assets/), keeping the prefab's own name.
    Obj AddPrefab(const std::string& path, const Obj* parent = nullptr);
    // The document, and its text as written to disk.
    json Document() const;
    std::string Text() const;

private:
    friend class Obj;
    friend class Comp;
    std::vector<json> mObjects;
};

// Shorthands for field values.
json Asset(const std::string& path);
json Vec(double x, double y);
json Vec(double x, double y, double z);
json Vec(double x, double y, double z, double w);
// A wired event with one call.
json Call(const Obj& target, const std::string& method, json arg = nullptr);

}  // namespace scenegen
