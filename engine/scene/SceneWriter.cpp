/*
 * Flattens object trees into one list, parents first, and encodes each object with its transform,
 * components and fields as JSON. WriteObjects gives every object its id before it writes the first
 * field, so a reference to an object later in the list still resolves. Each component then visits
 * a FieldWriter, which fills nested JSON through a stack of pointers and asks the shared
 * RefEncoder how to write object references.
 */
#include "engine/scene/SceneWriter.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"

namespace eng {

using nlohmann::json;

namespace {

// Encodes object references while saving.
class RefEncoder {
public:
    std::map<const SceneObject*, long> ids;
    bool useInstanceIds = false;  // copies keep pointing at outside objects by their live id

    // The order of the tests matters. Objects of the document come first, so that a copied
    // template's references to its own root lead into the copy and not back to the template.
    // Outside the document, only the parentless root of a template has a prefab form; a reference
    // to one of its children becomes a live id when copying and null when saving.
    json Encode(const SceneObject* o) const {
        if (!o) return nullptr;
        if (auto it = ids.find(o); it != ids.end()) return json{{"ref", it->second}};
        if (o->IsPrefabAsset() && !o->PrefabPath().empty() && !o->Parent()) return json{{"prefab", o->PrefabPath()}};
        if (useInstanceIds) return json{{"ref", o->InstanceId()}};
        return nullptr;
    }
};

class FieldWriter : public FieldVisitor {
public:
    FieldWriter(json& out, const RefEncoder& refs) : mRefs(refs) {
        out = json::object();
        mStack.push_back(&out);
    }
    bool Loading() const override { return false; }

    void Value(const char* n, bool& v) override { Slot(n) = v; }
    void Value(const char* n, int& v) override { Slot(n) = v; }
    void Value(const char* n, float& v) override { Slot(n) = v; }
    void Value(const char* n, double& v) override { Slot(n) = v; }
    void Value(const char* n, std::string& v) override { Slot(n) = v; }
    void Value(const char* n, glm::vec2& v) override { Slot(n) = {v.x, v.y}; }
    void Value(const char* n, glm::vec3& v) override { Slot(n) = {v.x, v.y, v.z}; }
    void Value(const char* n, glm::vec4& v) override { Slot(n) = {v.x, v.y, v.z, v.w}; }
    // Four numbers in x, y, z, w order, even when saving, where object rotations become Euler
    // degrees.
    void Value(const char* n, glm::quat& q) override { Slot(n) = {q.x, q.y, q.z, q.w}; }

    void Reference(const char* n, RefBase& ref, const RefKind& kind) override {
        Object* target = ref.GetObjectBase();
        if (!target) {
            Slot(n) = nullptr;
            return;
        }
        auto* comp = dynamic_cast<Component*>(target);
        const SceneObject* obj = comp ? comp->GetObject() : static_cast<SceneObject*>(target);
        json enc = mRefs.Encode(obj);
        // The null test is needed: indexing a null value would turn it into an object holding a
        // component but no reference.
        if (!enc.is_null() && comp && !kind.isObject) enc["component"] = comp->TypeName();
        Slot(n) = enc;
    }

    json EncodeObjectArg(Object* o) const {
        if (auto* comp = dynamic_cast<Component*>(o)) {
            json j = mRefs.Encode(comp->GetObject());
            if (j.is_object()) j["component"] = comp->TypeName();
            return j;
        }
        return mRefs.Encode(dynamic_cast<SceneObject*>(o));
    }

    void Event(const char* n, WiredCalls& e) override {
        json list = json::array();
        for (const auto& c : e.calls) {
            // The target is a bare id, 3 instead of {"ref": 3}. A missing target encodes as null,
            // and indexing that yields null again.
            json call{{"target", mRefs.Encode(c.target.Get())["ref"]}, {"method", c.method}};
            if (!c.component.empty()) call["component"] = c.component;
            if (!c.arg.is_null()) call["arg"] = c.arg;
            if (c.hasObjectArg) call["arg"] = EncodeObjectArg(c.objectArg.Get());
            list.push_back(std::move(call));
        }
        Slot(n) = std::move(list);
    }

    void Asset(const char* n, TextAsset& a) override {
        // Only the path is saved, not the text.
        Slot(n) = a.Present() ? json{{"asset", a.path}} : json(nullptr);
    }

    bool BeginRecord(const char* n) override {
        json& s = Slot(n);
        s = json::object();
        mStack.push_back(&s);
        return true;
    }
    void EndRecord() override { mStack.pop_back(); }
    bool BeginList(const char* n, size_t&) override {
        json& s = Slot(n);
        s = json::array();
        mStack.push_back(&s);
        return true;
    }
    // Growing the list may move its elements, so EndElement must have popped the previous pointer
    // before the next element begins.
    void BeginElement(size_t) override {
        json& list = *mStack.back();
        list.push_back(nullptr);
        mStack.push_back(&list.back());
    }
    void EndElement() override { mStack.pop_back(); }
    void EndList() override { mStack.pop_back(); }

private:
    // A null name means the value on top of the stack itself, which is how a plain number fills
    // the list slot BeginElement pushed.
    json& Slot(const char* n) { return n ? (*mStack.back())[n] : *mStack.back(); }
    const RefEncoder& mRefs;
    std::vector<json*> mStack;
};

}  // namespace

void CollectPreOrder(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (SceneObject* c : o->Children()) CollectPreOrder(c, out);
}

json WriteObjects(const std::vector<SceneObject*>& roots, bool forCopy) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) CollectPreOrder(r, all);
    RefEncoder refs;
    refs.useInstanceIds = forCopy;
    long next = 1;
    for (SceneObject* o : all) refs.ids[o] = forCopy ? o->InstanceId() : next++;

    json objects = json::array();
    for (SceneObject* o : all) {
        const Transform& t = o->GetTransform();
        const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
        const glm::quat q = t.LocalRotation();
        json e{{"id", refs.ids[o]},         {"name", o->Name()},           {"tag", o->Tag()},
               {"active", o->ActiveSelf()}, {"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}}};
        if (forCopy)
            e["rotation"] = {q.x, q.y, q.z, q.w};
        else {
            const glm::vec3 d = QuatToEuler(q);
            e["rotation"] = {d.x, d.y, d.z};
        }
        // A root whose parent lies outside the document gets no parent entry; the build target
        // decides where it goes.
        if (o->Parent() && refs.ids.count(o->Parent())) e["parent"] = refs.ids[o->Parent()];
        json comps = json::array();
        // Component order is kept because the typed Instantiate finds the copy's component by the
        // original's index.
        for (const auto& c : o->Components()) {
            json fields;
            FieldWriter v(fields, refs);
            c->Visit(v);
            json entry{{"type", c->TypeName()}, {"enabled", c->Enabled()}};
            if (!fields.empty()) entry["fields"] = std::move(fields);
            comps.push_back(std::move(entry));
        }
        e["components"] = std::move(comps);
        objects.push_back(std::move(e));
    }
    return json{{"objects", std::move(objects)}};
}

}  // namespace eng
