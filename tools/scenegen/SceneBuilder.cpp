/*
 * Builds a scene as a list of JSON objects and turns it into a document or text at the end. Obj
 * and Comp hold no data, only a builder pointer and indexes into mObjects, and look their entry up
 * again at each call. Handles therefore stay valid while the list grows, but not once the builder
 * is gone or moved elsewhere. Ids and indexes both follow from the position in the list, so
 * entries are only ever appended.
 */
#include "tools/scenegen/SceneBuilder.h"

#include <stdexcept>

namespace scenegen {

Comp& Comp::Set(const std::string& field, json value) {
    json& c = mBuilder->mObjects[mObject]["components"][mIndex];
    // A component added without fields has no "fields" key until the first Set.
    if (!c.contains("fields")) c["fields"] = json::object();
    c["fields"][field] = std::move(value);
    return *this;
}

json& Obj::Entry() const {
    return mBuilder->mObjects[mIndex];
}
long Obj::Id() const {
    return Entry()["id"].get<long>();
}

Obj& Obj::Tag(const std::string& tag) {
    Entry()["tag"] = tag;
    return *this;
}
Obj& Obj::Active(bool active) {
    Entry()["active"] = active;
    return *this;
}
Obj& Obj::Position(double x, double y, double z) {
    Entry()["position"] = Vec(x, y, z);
    return *this;
}
Obj& Obj::Rotation(double x, double y, double z) {
    Entry()["rotation"] = Vec(x, y, z);
    return *this;
}
Obj& Obj::Scale(double x, double y, double z) {
    Entry()["scale"] = Vec(x, y, z);
    return *this;
}

Comp Obj::Add(const std::string& type, json fields) {
    json& e = Entry();
    if (!e.contains("components")) e["components"] = json::array();
    json c{{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    e["components"].push_back(std::move(c));
    // The new component is the last in the array, and its index stays right because components are
    // only appended.
    return Comp(mBuilder, mIndex, e["components"].size() - 1);
}

// Stops at the first match and throws std::logic_error when there is none, so a wrong type name
// fails while the scene is built.
Comp Obj::Get(const std::string& type) {
    json& e = Entry();
    if (e.contains("components"))
        for (size_t i = 0; i < e["components"].size(); ++i)
            if (e["components"][i]["type"] == type) return Comp(mBuilder, mIndex, i);
    // Prefab entries carry no "name", so the message falls back on the prefab's path.
    const std::string name = e.contains("name") ? e["name"].get<std::string>() : e["prefab"].get<std::string>();
    throw std::logic_error("object '" + name + "' has no " + type);
}

json Obj::Ref() const {
    return json{{"ref", Id()}};
}
json Obj::Ref(const std::string& component) const {
    return json{{"ref", Id()}, {"component", component}};
}

Obj SceneBuilder::Add(const std::string& name, const Obj* parent) {
    // Ids start at 1: the third object gets id 3 and index 2. A parent must come from the same
    // builder, as its id means nothing in another.
    json e{{"id", long(mObjects.size() + 1)}, {"name", name}};
    if (parent) e["parent"] = parent->Id();
    mObjects.push_back(std::move(e));
    return Obj(this, mObjects.size() - 1);
}

Obj SceneBuilder::AddPrefab(const std::string& path, const Obj* parent) {
    json e{{"id", long(mObjects.size() + 1)}, {"prefab", path}};
    if (parent) e["parent"] = parent->Id();
    mObjects.push_back(std::move(e));
    return Obj(this, mObjects.size() - 1);
}

json SceneBuilder::Document() const {
    return json{{"objects", mObjects}};
}
// One object per line: short enough to read, and a change shows up as the lines it touches.
std::string SceneBuilder::Text() const {
    std::string out = "{\"objects\": [\n";
    for (size_t i = 0; i < mObjects.size(); ++i) {
        // dump() without an indent stays on one line and escapes line breaks inside strings.
        out += "  " + mObjects[i].dump();
        out += i + 1 < mObjects.size() ? ",\n" : "\n";
    }
    return out + "]}\n";
}

json Asset(const std::string& path) {
    return json{{"asset", path}};
}
json Vec(double x, double y) {
    return json::array({x, y});
}
json Vec(double x, double y, double z) {
    return json::array({x, y, z});
}
json Vec(double x, double y, double z, double w) {
    return json::array({x, y, z, w});
}

// Returns a one-element array. A null arg leaves the key out, so null cannot be passed on as an
// argument.
json Call(const Obj& target, const std::string& method, json arg) {
    json call{{"target", target.Id()}, {"method", method}};
    if (!arg.is_null()) call["arg"] = std::move(arg);
    return json::array({std::move(call)});
}

}  // namespace scenegen
