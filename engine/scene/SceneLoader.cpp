#include "engine/scene/SceneLoader.h"

#include <map>
#include <set>

#include "engine/base/Assets.h"
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"

namespace eng {

using nlohmann::json;

namespace {

// ---- references -----------------------------------------------------------------------------

// Resolves {"ref": id} and {"prefab": path} while loading.
class RefResolver {
public:
    std::map<long, SceneObject*> ids;
    bool fallBackToLiveObjects = false;  // copies may point at objects outside the copy

    SceneObject* Resolve(const json& ref, std::string& error) const {
        if (ref.contains("prefab")) {
            if (!ref["prefab"].is_string()) {
                error = "\"prefab\" must be a path";
                return nullptr;
            }
            return SceneLoader::Prefab(ref["prefab"].get<std::string>());
        }
        if (!ref.contains("ref") || !ref["ref"].is_number_integer()) {
            error = "expected {\"ref\": id}, {\"prefab\": path} or null";
            return nullptr;
        }
        const long id = ref["ref"].get<long>();
        if (auto it = ids.find(id); it != ids.end()) return it->second;
        if (fallBackToLiveObjects)
            if (SceneObject* o = Engine::Current().FindObjectById(int(id))) return o;
        error = "no object with id " + std::to_string(id);
        return nullptr;
    }
};

// Encodes object references while saving.
class RefEncoder {
public:
    std::map<const SceneObject*, long> ids;
    bool useInstanceIds = false;  // copies keep pointing at outside objects by their live id

    json Encode(const SceneObject* o) const {
        if (!o) return nullptr;
        if (auto it = ids.find(o); it != ids.end()) return json{{"ref", it->second}};
        if (o->IsPrefabAsset() && !o->PrefabPath().empty() && !o->Parent()) return json{{"prefab", o->PrefabPath()}};
        if (useInstanceIds) return json{{"ref", o->InstanceId()}};
        return nullptr;
    }
};

// ---- loading visitor ------------------------------------------------------------------------

class LoadVisitor : public FieldVisitor {
public:
    LoadVisitor(const json& fields, std::string context, const RefResolver& refs)
        : mContext(std::move(context)), mRefs(refs) {
        mStack.push_back({&fields, "", {}, true});
    }
    bool Loading() const override { return true; }

    void Finish() { CheckUnknown(mStack.back()); }

    void Value(const char* n, bool& v) override {
        if (const json* j = Slot(n)) v = Expect(n, *j, j->is_boolean(), "true or false").get<bool>();
    }
    void Value(const char* n, int& v) override {
        if (const json* j = Slot(n)) v = Expect(n, *j, j->is_number_integer(), "an integer").get<int>();
    }
    void Value(const char* n, float& v) override {
        if (const json* j = Slot(n)) v = Expect(n, *j, j->is_number(), "a number").get<float>();
    }
    void Value(const char* n, double& v) override {
        if (const json* j = Slot(n)) v = Expect(n, *j, j->is_number(), "a number").get<double>();
    }
    void Value(const char* n, std::string& v) override {
        if (const json* j = Slot(n)) v = Expect(n, *j, j->is_string(), "a string").get<std::string>();
    }
    void Value(const char* n, glm::vec2& v) override { Vec(n, &v.x, 2); }
    void Value(const char* n, glm::vec3& v) override { Vec(n, &v.x, 3); }
    void Value(const char* n, glm::vec4& v) override { Vec(n, &v.x, 4); }
    void Value(const char* n, glm::quat& q) override {
        const json* j = Slot(n);
        if (!j) return;
        q = ReadRotation(*j, [&](const std::string& m) { Fail(n, m); });
    }

    void Reference(const char* n, RefBase& ref, const RefKind& kind) override {
        const json* j = Slot(n);
        if (!j) return;
        if (j->is_null()) {
            ref.SetObjectBase(nullptr);
            return;
        }
        if (!j->is_object()) Fail(n, "expected {\"ref\": id}, {\"prefab\": path} or null");
        std::string error;
        SceneObject* o = mRefs.Resolve(*j, error);
        if (!o) Fail(n, error);
        const std::string comp = j->value("component", "");
        Object* target = kind.pick(o, comp);
        if (!target)
            Fail(n, "object '" + o->Name() + "' has no component " + (comp.empty() ? "of the field's type" : comp));
        ref.SetObjectBase(target);
    }

    void Event(const char* n, WiredEvent& e) override {
        const json* j = Slot(n);
        if (!j) return;
        if (!j->is_array()) Fail(n, "expected a list of calls");
        e.calls.clear();
        for (const json& c : *j) {
            if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string())
                Fail(n, "each call needs \"target\" and \"method\"");
            std::string error;
            json ref = c["target"].is_object() ? c["target"] : json{{"ref", c["target"]}};
            SceneObject* target = mRefs.Resolve(ref, error);
            if (!target) Fail(n, error);
            PersistentCall call;
            call.target = target;
            call.component = c.value("component", "");
            call.method = c["method"].get<std::string>();
            call.arg = c.value("arg", json());
            if (!Registry::FindTarget(target, call.component, call.method))
                Fail(n, "object '" + target->Name() + "' has no method '" + call.method + "' to wire");
            e.calls.push_back(std::move(call));
        }
    }

    void Asset(const char* n, TextAsset& a) override {
        const json* j = Slot(n);
        if (!j) return;
        if (j->is_null()) {
            a = {};
            return;
        }
        if (!j->is_object() || !j->contains("asset") || !(*j)["asset"].is_string())
            Fail(n, "expected {\"asset\": path}");
        a.path = (*j)["asset"].get<std::string>();
        try {
            a.text = Assets::ReadText(a.path);
        } catch (const std::exception& e) {
            Fail(n, e.what());
        }
    }

    bool BeginRecord(const char* n) override {
        const json* j = Slot(n);
        if (!j) return false;
        if (!j->is_object()) Fail(n, "expected an object");
        mStack.push_back({j, PathOf(n), {}, true});
        return true;
    }
    void EndRecord() override {
        CheckUnknown(mStack.back());
        mStack.pop_back();
    }
    bool BeginList(const char* n, size_t& count) override {
        const json* j = Slot(n);
        if (!j) return false;
        if (!j->is_array()) Fail(n, "expected a list");
        count = j->size();
        mStack.push_back({j, PathOf(n), {}, false});
        return true;
    }
    void BeginElement(size_t i) override {
        const Frame& list = mStack.back();
        mStack.push_back({&(*list.node)[i], list.path + "[" + std::to_string(i) + "]", {}, false});
    }
    void EndElement() override { mStack.pop_back(); }
    void EndList() override { mStack.pop_back(); }
    void Reject(const char* n, const std::string& message) override { Fail(n, message); }

    template <class F>
    static glm::quat ReadRotation(const json& j, F&& fail) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fail("expected [x, y, z] degrees or [x, y, z, w]");
        for (const json& e : j)
            if (!e.is_number()) fail("expected numbers");
        if (j.size() == 3) return EulerToQuat({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
        return glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }

private:
    struct Frame {
        const json* node;
        std::string path;
        std::set<std::string> seen;
        bool isRecord;
    };

    std::string PathOf(const char* n) const {
        const std::string& base = mStack.back().path;
        if (!n) return base;
        return base.empty() ? n : base + "." + n;
    }
    [[noreturn]] void Fail(const char* n, const std::string& msg) const {
        throw SceneError(mContext + ", field '" + PathOf(n) + "': " + msg);
    }
    const json* Slot(const char* n) {
        Frame& f = mStack.back();
        if (!n) return f.node;
        f.seen.insert(n);
        auto it = f.node->find(n);
        return it == f.node->end() ? nullptr : &*it;
    }
    const json& Expect(const char* n, const json& j, bool ok, const char* what) const {
        if (!ok) Fail(n, std::string("expected ") + what + ", found " + j.dump());
        return j;
    }
    void Vec(const char* n, float* out, size_t size) {
        const json* j = Slot(n);
        if (!j) return;
        if (!j->is_array() || j->size() != size) Fail(n, "expected a list of " + std::to_string(size) + " numbers");
        for (size_t i = 0; i < size; ++i) out[i] = Expect(n, (*j)[i], (*j)[i].is_number(), "numbers").get<float>();
    }
    void CheckUnknown(const Frame& f) const {
        if (!f.isRecord) return;
        for (auto it = f.node->begin(); it != f.node->end(); ++it)
            if (!f.seen.count(it.key()))
                throw SceneError(mContext + ", field '" + (f.path.empty() ? it.key() : f.path + "." + it.key()) +
                                 "': no such field");
    }

    std::string mContext;
    const RefResolver& mRefs;
    std::vector<Frame> mStack;
};

// ---- saving visitor -------------------------------------------------------------------------

class SaveVisitor : public FieldVisitor {
public:
    SaveVisitor(json& out, const RefEncoder& refs) : mRefs(refs) {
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
        if (!enc.is_null() && comp && !kind.isObject) enc["component"] = comp->TypeName();
        Slot(n) = enc;
    }

    void Event(const char* n, WiredEvent& e) override {
        json list = json::array();
        for (const auto& c : e.calls) {
            json call{{"target", mRefs.Encode(c.target.Get())["ref"]}, {"method", c.method}};
            if (!c.component.empty()) call["component"] = c.component;
            if (!c.arg.is_null()) call["arg"] = c.arg;
            list.push_back(std::move(call));
        }
        Slot(n) = std::move(list);
    }

    void Asset(const char* n, TextAsset& a) override {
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
    void BeginElement(size_t) override {
        json& list = *mStack.back();
        list.push_back(nullptr);
        mStack.push_back(&list.back());
    }
    void EndElement() override { mStack.pop_back(); }
    void EndList() override { mStack.pop_back(); }

private:
    json& Slot(const char* n) { return n ? (*mStack.back())[n] : *mStack.back(); }
    const RefEncoder& mRefs;
    std::vector<json*> mStack;
};

// ---- building objects from a document -------------------------------------------------------

struct BuildTarget {
    Scene* scene = nullptr;         // where roots go
    SceneObject* parent = nullptr;  // or under this object
    bool asPrefab = false;
};

struct Built {
    std::vector<SceneObject*> objects;  // in document order
    std::vector<SceneObject*> roots;
};

SceneObject* CopyUnwoken(SceneObject* original, const BuildTarget& target);

void ApplyTransform(SceneObject* o, const json& e, const std::function<void(const std::string&)>& fail) {
    auto vec3 = [&](const char* key, glm::vec3& out) {
        const json& j = e[key];
        if (!j.is_array() || j.size() != 3) fail(std::string("field '") + key + "': expected [x, y, z]");
        for (int i = 0; i < 3; ++i) {
            if (!j[i].is_number()) fail(std::string("field '") + key + "': expected numbers");
            out[i] = j[i].get<float>();
        }
    };
    Transform& t = o->GetTransform();
    if (e.contains("position")) {
        glm::vec3 p;
        vec3("position", p);
        t.SetLocalPosition(p);
    }
    if (e.contains("rotation"))
        t.SetLocalRotation(
            LoadVisitor::ReadRotation(e["rotation"], [&](const std::string& m) { fail("field 'rotation': " + m); }));
    if (e.contains("scale")) {
        glm::vec3 s;
        vec3("scale", s);
        t.SetLocalScale(s);
    }
}

Built Build(const json& doc, const std::string& file, const BuildTarget& target, bool idsAreLive) {
    Engine& engine = Engine::Current();
    auto where = [&](const std::string& id) { return "scene file '" + file + "', object " + id; };
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError("scene file '" + file + "': expected {\"objects\": [...]}");
    static const std::set<std::string> kObjectKeys = {
        "id", "name", "tag", "active", "parent", "position", "rotation", "scale", "components", "prefab", "persistent"};
    RefResolver refs;
    refs.fallBackToLiveObjects = idsAreLive;
    Built built;
    struct Pending {
        SceneObject* obj;
        const json* entry;
        std::vector<std::pair<Component*, const json*>> fields;
    };
    std::vector<Pending> pending;

    for (const json& e : doc["objects"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer())
            throw SceneError("scene file '" + file + "': every object needs an integer \"id\"");
        const long id = e["id"].get<long>();
        const std::string sid = std::to_string(id);
        auto fail = [&](const std::string& m) { throw SceneError(where(sid) + ", " + m); };
        if (refs.ids.count(id)) fail("field 'id': the id is used twice");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!kObjectKeys.count(it.key())) fail("field '" + it.key() + "': no such field");

        SceneObject* o = nullptr;
        if (e.contains("prefab")) {
            if (!e["prefab"].is_string()) fail("field 'prefab': expected a path");
            SceneObject* tmpl = nullptr;
            try {
                tmpl = SceneLoader::Prefab(e["prefab"].get<std::string>());
            } catch (const std::exception& ex) {
                fail(std::string("field 'prefab': ") + ex.what());
            }
            o = CopyUnwoken(tmpl, target);
        } else {
            o = target.asPrefab ? engine.CreatePrefabObject("GameObject")
                                : engine.CreateObject("GameObject", target.parent, target.scene);
        }
        if (e.contains("name")) {
            if (!e["name"].is_string()) fail("field 'name': expected a string");
            o->SetName(e["name"].get<std::string>());
        }
        if (e.contains("tag")) {
            if (!e["tag"].is_string()) fail("field 'tag': expected a string");
            o->SetTag(e["tag"].get<std::string>());
        }
        if (e.contains("active")) {
            if (!e["active"].is_boolean()) fail("field 'active': expected true or false");
            // Components are not woken yet, so the flag is set without hooks.
            SceneLoaderAccess::SetActiveFlag(o, e["active"].get<bool>());
        }
        ApplyTransform(o, e, fail);
        refs.ids[id] = o;

        Pending p{o, &e, {}};
        if (e.contains("components")) {
            if (!e["components"].is_array()) fail("field 'components': expected a list");
            std::map<std::string, size_t> usedOfType;  // prefab instances: override in order
            for (const json& c : e["components"]) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail("field 'components': each component needs a \"type\"");
                const std::string type = c["type"].get<std::string>();
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        fail("component " + type + ", field '" + it.key() + "': no such field");
                Component* comp = nullptr;
                if (e.contains("prefab")) {
                    size_t skip = usedOfType[type]++;
                    for (const auto& existing : o->Components())
                        if (type == existing->TypeName() && skip-- == 0) {
                            comp = existing.get();
                            break;
                        }
                }
                if (!comp) {
                    auto made = Registry::Create(type);
                    if (!made) fail("component " + type + ": unknown component type");
                    comp = o->AddComponent(std::move(made), false);
                }
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean())
                        fail("component " + type + ", field 'enabled': expected true or false");
                    SceneLoaderAccess::SetEnabledFlag(comp, c["enabled"].get<bool>());
                }
                if (c.contains("fields")) {
                    if (!c["fields"].is_object()) fail("component " + type + ", field 'fields': expected an object");
                    p.fields.emplace_back(comp, &c["fields"]);
                }
            }
        }
        pending.push_back(std::move(p));
        built.objects.push_back(o);
    }

    for (const Pending& p : pending) {
        const json& e = *p.entry;
        if (!e.contains("parent") || e["parent"].is_null()) continue;
        const std::string sid = std::to_string(e["id"].get<long>());
        if (!e["parent"].is_number_integer()) throw SceneError(where(sid) + ", field 'parent': expected an object id");
        auto it = refs.ids.find(e["parent"].get<long>());
        if (it == refs.ids.end())
            throw SceneError(where(sid) + ", field 'parent': no object with id " + e["parent"].dump());
        p.obj->SetParent(it->second, false);
        if (p.obj->Parent() != it->second) throw SceneError(where(sid) + ", field 'parent': would make a cycle");
    }
    for (const Pending& p : pending)
        if (!p.obj->Parent() || p.obj->Parent() == target.parent) built.roots.push_back(p.obj);

    for (const Pending& p : pending) {
        const std::string sid = std::to_string(p.entry->at("id").get<long>());
        for (auto& [comp, fields] : p.fields) {
            const std::string context = where(sid) + ", component " + comp->TypeName();
            LoadVisitor v(*fields, context, refs);
            try {
                comp->Visit(v);
            } catch (const SceneError&) {
                throw;
            } catch (const std::exception& e) {
                // A component that rejects its loaded values says what is wrong; say where.
                throw SceneError(context + ": " + e.what());
            }
            v.Finish();
        }
        if (p.entry->value("persistent", false)) p.obj->MarkPersistent();
    }
    return built;
}

void CollectPreOrder(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (SceneObject* c : o->Children()) CollectPreOrder(c, out);
}

json SaveObjects(const std::vector<SceneObject*>& roots, bool useInstanceIds) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) CollectPreOrder(r, all);
    RefEncoder refs;
    refs.useInstanceIds = useInstanceIds;
    long next = 1;
    for (SceneObject* o : all) refs.ids[o] = useInstanceIds ? o->InstanceId() : next++;

    json objects = json::array();
    for (SceneObject* o : all) {
        const Transform& t = o->GetTransform();
        const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
        const glm::quat q = t.LocalRotation();
        json e{{"id", refs.ids[o]},         {"name", o->Name()},           {"tag", o->Tag()},
               {"active", o->ActiveSelf()}, {"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}}};
        if (useInstanceIds)
            e["rotation"] = {q.x, q.y, q.z, q.w};
        else {
            const glm::vec3 d = QuatToEuler(q);
            e["rotation"] = {d.x, d.y, d.z};
        }
        if (o->Parent() && refs.ids.count(o->Parent())) e["parent"] = refs.ids[o->Parent()];
        json comps = json::array();
        for (const auto& c : o->Components()) {
            json fields;
            SaveVisitor v(fields, refs);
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

SceneObject* CopyUnwoken(SceneObject* original, const BuildTarget& target) {
    json doc = SaveObjects({original}, true);
    Built built = Build(doc, "copy of '" + original->Name() + "'", target, true);
    return built.objects.front();
}

void WakeAll(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) CollectPreOrder(r, all);
    Engine& engine = Engine::Current();
    for (SceneObject* o : all)
        if (!o->IsPendingDestroy()) engine.Wake(o);
}

// Prefab templates, loaded once per engine.
class PrefabLibrary : public System {
public:
    std::map<std::string, SceneObject*> templates;
};

}  // namespace

json SceneLoader::ReadDocument(const std::string& relativePath) {
    std::string text;
    try {
        text = Assets::ReadText(relativePath);
    } catch (const std::exception& e) {
        throw SceneError(std::string("scene file '") + relativePath + "': " + e.what());
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw SceneError("scene file '" + relativePath + "': not valid JSON: " + e.what());
    }
}

std::vector<SceneObject*> SceneLoader::Load(const json& doc, const std::string& file, Scene* scene) {
    Built built = Build(doc, file, BuildTarget{scene, nullptr, false}, false);
    WakeAll(built.roots);
    return built.roots;
}

SceneObject* SceneLoader::Prefab(const std::string& relativePath) {
    auto& lib = Engine::Current().GetSystem<PrefabLibrary>().templates;
    if (auto it = lib.find(relativePath); it != lib.end()) return it->second;
    return AddPrefab(relativePath, ReadDocument(relativePath));
}

SceneObject* SceneLoader::AddPrefab(const std::string& key, const json& doc) {
    auto& lib = Engine::Current().GetSystem<PrefabLibrary>().templates;
    if (auto it = lib.find(key); it != lib.end()) return it->second;
    Built built = Build(doc, key, BuildTarget{nullptr, nullptr, true}, false);
    if (built.roots.size() != 1)
        throw SceneError("prefab file '" + key + "': needs exactly one root object, found " +
                         std::to_string(built.roots.size()));
    SceneObject* root = built.roots.front();
    SceneLoaderAccess::SetPrefabPath(root, key);
    lib[key] = root;
    return root;
}

json SceneLoader::Save(const std::vector<SceneObject*>& roots) {
    return SaveObjects(roots, false);
}

SceneObject* SceneLoader::Instantiate(SceneObject* original, SceneObject* parent) {
    if (!original) throw NullReference("Instantiate: the original object is missing");
    Engine& engine = Engine::Current();
    Scene* scene = nullptr;
    if (!parent) scene = original->IsPrefabAsset() ? engine.ActiveScene() : original->GetScene();
    SceneObject* copy = CopyUnwoken(original, BuildTarget{scene, parent, false});
    copy->SetName(original->Name() + "(Clone)");
    WakeAll({copy});
    return copy;
}

SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    return SceneLoader::Instantiate(original, parent);
}

}  // namespace eng
