/*
 * Builds a scene as a list of JSON objects in memory and turns it into text at the end. Add hands
 * out an id, and the setters take that id and reach the object through Entry, so an object must be
 * added before it is changed. The static helpers build values for component fields, and Number
 * does the rounding for vectors too. Text can be called at any point, since it leaves the stored
 * objects as they are.
 */
#include "tools/levelgen/SceneDocument.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Euler.h"

namespace levelgen {

long SceneDocument::Add(const std::string& name, long parent) {
    // Ids start at 1, one above the object's index, which leaves 0 free to mean no parent.
    const long id = static_cast<long>(mObjects.size()) + 1;
    json e{{"id", id}, {"name", name}};
    if (parent) e["parent"] = parent;
    mObjects.push_back(std::move(e));
    return id;
}

long SceneDocument::AddPrefab(const std::string& path, const std::string& name, long parent) {
    const long id = Add(name, parent);
    Entry(id)["prefab"] = path;
    return id;
}

// The reference holds only until the next Add, which may move the stored objects.
json& SceneDocument::Entry(long id) {
    if (id < 1 || id > static_cast<long>(mObjects.size()))
        throw std::out_of_range("scene document: no object " + std::to_string(id));
    return mObjects[static_cast<size_t>(id - 1)];
}

void SceneDocument::Position(long id, const glm::vec3& p) {
    Entry(id)["position"] = Vec(p);
}

void SceneDocument::Rotation(long id, const glm::quat& q) {
    glm::vec3 e = eng::QuatToEuler(q);
    // Angles a rounding hair below a full turn read better as 0.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(e[i] - 360.0f) < 1e-3f) e[i] = 0;
    // A zero rotation writes no member at all.
    if (e != glm::vec3(0)) Entry(id)["rotation"] = Vec(e);
}

void SceneDocument::Active(long id, bool active) {
    Entry(id)["active"] = active;
}

void SceneDocument::Tag(long id, const std::string& tag) {
    Entry(id)["tag"] = tag;
}

void SceneDocument::Component(long id, const std::string& type, json fields) {
    // Indexing creates a missing member as null, which the next line turns into an array.
    json& comps = Entry(id)["components"];
    if (comps.is_null()) comps = json::array();
    comps.push_back(json{{"type", type}, {"fields", std::move(fields)}});
}

void SceneDocument::Field(long id, const std::string& type, const std::string& field, json value) {
    for (json& c : Entry(id)["components"])
        if (c["type"] == type) {
            c["fields"][field] = std::move(value);
            return;
        }
    // Also reached when the object has no components, as looping over null runs zero times.
    throw std::out_of_range("scene document: object " + std::to_string(id) + " has no " + type);
}

std::string SceneDocument::Text() const {
    std::string out = "{\"objects\": [\n";
    for (size_t i = 0; i < mObjects.size(); ++i) {
        // A copy, so that dropping empty fields leaves the document unchanged.
        json o = mObjects[i];
        // A component left without fields needs no "fields" member.
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c.contains("fields") && c["fields"].empty()) c.erase("fields");
        out += "  " + o.dump() + (i + 1 < mObjects.size() ? ",\n" : "\n");
    }
    return out + "]}\n";
}

json SceneDocument::Ref(long id) {
    return json{{"ref", id}};
}

json SceneDocument::Ref(long id, const std::string& component) {
    return json{{"ref", id}, {"component", component}};
}

json SceneDocument::Prefab(const std::string& path) {
    return json{{"prefab", path}};
}

json SceneDocument::Number(double v) {
    // Keeps four decimals: 1.23456 becomes 1.2346, and -0.00001 becomes -0, then the integer 0.
    const double r = std::round(v * 1e4) / 1e4;
    // Whole numbers are written without a fraction; -0 as 0.
    if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<long>(r);
    return r;
}

json SceneDocument::Vec(const glm::vec3& v) {
    return json::array({Number(v.x), Number(v.y), Number(v.z)});
}

json SceneDocument::Call(long target, const std::string& method, const std::string& component) {
    json c{{"target", target}, {"method", method}};
    if (!component.empty()) c["component"] = component;
    return json::array({c});
}

}  // namespace levelgen
