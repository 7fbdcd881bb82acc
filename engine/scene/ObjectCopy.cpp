#include "engine/scene/ObjectCopy.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/base/Assets.h"
#include "engine/base/JsonField.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/TextAsset.h"

namespace eng {

// The fields of one component as its visitor handed them out, in order. Records and lists hold
// the nodes after them up to `end`; a list's elements are its nodes without a name.
struct FieldTape {
    enum class Kind : uint8_t { Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Ref, Asset, Record, List };
    enum class Target : uint8_t { None, Prefab, Id };
    struct Node {
        Kind kind;
        const char* name;   // null: an element of a list
        uint32_t end = 0;   // one past the node's last node (itself, for a plain value)
        bool flag = false;  // Bool; Asset: present
        int integer = 0;
        double number = 0;
        float v[4] = {0, 0, 0, 0};  // Float, Vec2..4, Quat (x, y, z, w)
        std::string text;           // String; Asset: its path; Ref: the prefab's path
        Target target = Target::None;
        long id = 0;            // Ref: the instance id of the object
        std::string component;  // Ref: the component's type, when the field holds a component
        size_t count = 0;       // List: its elements
    };
    std::vector<Node> nodes;
};

namespace {

using Kind = FieldTape::Kind;
using Node = FieldTape::Node;

bool SameName(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// Takes down a component's fields as the scene writer would write them for a copy.
class FieldRecorder : public FieldVisitor {
public:
    FieldRecorder(FieldTape& tape, const std::unordered_map<const SceneObject*, int>& inside)
        : mTape(tape), mInside(inside) {}
    bool Loading() const override { return false; }
    // False when the fields hold what a tape does not: a wired event, or a name twice in one
    // record (a document keeps only the last of those).
    bool Finish() {
        if (!Distinct(0, static_cast<uint32_t>(mTape.nodes.size()))) mSupported = false;
        return mSupported;
    }

    void Value(const char* n, bool& v) override { Push(Kind::Bool, n).flag = v; }
    void Value(const char* n, int& v) override { Push(Kind::Int, n).integer = v; }
    void Value(const char* n, float& v) override { Push(Kind::Float, n).v[0] = v; }
    void Value(const char* n, double& v) override { Push(Kind::Double, n).number = v; }
    void Value(const char* n, std::string& v) override { Push(Kind::String, n).text = v; }
    void Value(const char* n, glm::vec2& v) override { Numbers(Kind::Vec2, n, &v.x, 2); }
    void Value(const char* n, glm::vec3& v) override { Numbers(Kind::Vec3, n, &v.x, 3); }
    void Value(const char* n, glm::vec4& v) override { Numbers(Kind::Vec4, n, &v.x, 4); }
    void Value(const char* n, glm::quat& q) override {
        const float xyzw[4] = {q.x, q.y, q.z, q.w};
        Numbers(Kind::Quat, n, xyzw, 4);
    }

    void Reference(const char* n, RefBase& ref, const RefKind& kind) override {
        Node& node = Push(Kind::Ref, n);
        Object* target = ref.GetObjectBase();
        if (!target) return;
        auto* comp = dynamic_cast<Component*>(target);
        const SceneObject* obj = comp ? comp->GetObject() : static_cast<SceneObject*>(target);
        // As the writer names it: inside the copy or out, by instance id, except a prefab
        // template's root outside it, by its path.
        if (!mInside.count(obj) && obj->IsPrefabAsset() && !obj->PrefabPath().empty() && !obj->Parent()) {
            node.target = FieldTape::Target::Prefab;
            node.text = obj->PrefabPath();
        } else {
            node.target = FieldTape::Target::Id;
            node.id = obj->InstanceId();
        }
        if (comp && !kind.isObject) node.component = comp->TypeName();
    }
    void Event(const char*, WiredCalls&) override { mSupported = false; }
    void Asset(const char* n, TextAsset& a) override {
        Node& node = Push(Kind::Asset, n);
        node.flag = a.Present();
        node.text = a.path;
    }

    bool BeginRecord(const char* n) override {
        Open(Kind::Record, n);
        return true;
    }
    void EndRecord() override { Close(); }
    bool BeginList(const char* n, size_t& count) override {
        Open(Kind::List, n).count = count;
        return true;
    }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override { Close(); }

private:
    Node& Push(Kind kind, const char* n) {
        Node& node = mTape.nodes.emplace_back();
        node.kind = kind;
        node.name = n;
        node.end = static_cast<uint32_t>(mTape.nodes.size());
        return node;
    }
    void Numbers(Kind kind, const char* n, const float* v, int count) {
        Node& node = Push(kind, n);
        std::memcpy(node.v, v, sizeof(float) * count);
    }
    Node& Open(Kind kind, const char* n) {
        mOpen.push_back(static_cast<uint32_t>(mTape.nodes.size()));
        return Push(kind, n);
    }
    void Close() {
        const uint32_t at = mOpen.back();
        mOpen.pop_back();
        mTape.nodes[at].end = static_cast<uint32_t>(mTape.nodes.size());
        if (mTape.nodes[at].kind == Kind::Record && !Distinct(at + 1, mTape.nodes[at].end)) mSupported = false;
    }
    // Whether the named nodes directly in [begin, end) all have different names.
    bool Distinct(uint32_t begin, uint32_t end) const {
        for (uint32_t i = begin; i < end; i = mTape.nodes[i].end)
            for (uint32_t j = mTape.nodes[i].end; j < end; j = mTape.nodes[j].end)
                if (mTape.nodes[i].name && SameName(mTape.nodes[i].name, mTape.nodes[j].name)) return false;
        return true;
    }

    FieldTape& mTape;
    const std::unordered_map<const SceneObject*, int>& mInside;
    std::vector<uint32_t> mOpen;
    bool mSupported = true;
};

using CopyIds = std::unordered_map<long, SceneObject*>;

bool FiniteAll(const float* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The numbers as a document holds them (a number not finite reads as null there); `count` 0 for a
// single number.
nlohmann::json Numbers(const float* v, int count) {
    if (count == 0) return v[0];
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back(v[i]);
    return list;
}

// Hands a tape's values to a new component's visitor as the scene reader hands a document's:
// each field by its name (absent ones keep their defaults), every value checked as reading it
// from a file would check it, and a recorded field that the component does not read is an error.
class FieldPlayer : public FieldVisitor {
public:
    // Errors name the copy (`file`), the object and the component, as a document's would.
    FieldPlayer(const FieldTape& tape, const CopyIds& ids, const std::string& file, long object,
                const std::string& component)
        : mTape(tape), mIds(ids), mFile(file), mObject(object), mComponent(component), mSeen(tape.nodes.size(), 0) {
        mStack.push_back({0, static_cast<uint32_t>(tape.nodes.size()), 0, -1, true, nullptr, 0, false});
    }
    bool Loading() const override { return true; }
    void Finish() const { CheckUnknown(mStack.back()); }

    void Value(const char* n, bool& v) override {
        if (const Node* f = Slot(n, Kind::Bool, "true or false")) v = f->flag;
    }
    void Value(const char* n, int& v) override {
        if (const Node* f = Slot(n, Kind::Int, "an integer")) v = f->integer;
    }
    void Value(const char* n, float& v) override {
        if (const Node* f = Slot(n, Kind::Float, "a number")) v = Finite(n, f->v, 0, "a number")[0];
    }
    void Value(const char* n, double& v) override {
        if (const Node* f = Slot(n, Kind::Double, "a number")) v = f->number;
    }
    void Value(const char* n, std::string& v) override {
        if (const Node* f = Slot(n, Kind::String, "a string")) v = f->text;
    }
    void Value(const char* n, glm::vec2& v) override {
        if (const Node* f = Slot(n, Kind::Vec2, "[x, y]")) std::memcpy(&v.x, Finite(n, f->v, 2, "[x, y]"), 8);
    }
    void Value(const char* n, glm::vec3& v) override {
        if (const Node* f = Slot(n, Kind::Vec3, "[x, y, z]")) std::memcpy(&v.x, Finite(n, f->v, 3, "[x, y, z]"), 12);
    }
    void Value(const char* n, glm::vec4& v) override {
        if (const Node* f = Slot(n, Kind::Vec4, "[x, y, z, w]"))
            std::memcpy(&v.x, Finite(n, f->v, 4, "[x, y, z, w]"), 16);
    }
    void Value(const char* n, glm::quat& q) override {
        if (const Node* f = Slot(n, Kind::Quat, "[x, y, z] degrees or [x, y, z, w]")) {
            const float* v = Finite(n, f->v, 4, "[x, y, z, w]");
            q = glm::quat(v[3], v[0], v[1], v[2]);
        }
    }

    void Reference(const char* n, RefBase& ref, const RefKind& kind) override {
        const Node* f = Slot(n, Kind::Ref, "{\"ref\": id}, {\"prefab\": path} or null");
        if (!f) return;
        if (f->target == FieldTape::Target::None) {
            ref.SetObjectBase(nullptr);
            return;
        }
        SceneObject* o = Resolve(n, *f);
        Object* target = kind.pick(o, f->component);
        if (!target)
            Fail(n, "object '" + o->Name() + "' has no component " +
                        (f->component.empty() ? "of the field's type" : f->component));
        ref.SetObjectBase(target);
    }
    // A tape never holds an event (a tree with one is copied through its document), so this
    // field is absent and keeps what it has, as an absent field of a document does.
    void Event(const char*, WiredCalls&) override {}
    void Asset(const char* n, TextAsset& a) override {
        const Node* f = Slot(n, Kind::Asset, "{\"asset\": path}");
        if (!f) return;
        if (!f->flag) {
            a = {};
            return;
        }
        a.path = f->text;
        try {
            a.text = Assets::ReadText(a.path);
        } catch (const std::exception& e) {
            Fail(n, e.what());
        }
    }

    bool BeginRecord(const char* n) override {
        const Node* f = Slot(n, Kind::Record, "an object");
        if (!f) return false;
        const auto at = static_cast<uint32_t>(f - mTape.nodes.data());
        mStack.push_back({at + 1, f->end, at + 1, -1, true, n, 0, false});
        return true;
    }
    void EndRecord() override {
        CheckUnknown(mStack.back());
        mStack.pop_back();
    }
    bool BeginList(const char* n, size_t& count) override {
        const Node* f = Slot(n, Kind::List, "a list");
        if (!f) return false;
        count = f->count;
        const auto at = static_cast<uint32_t>(f - mTape.nodes.data());
        mStack.push_back({at + 1, f->end, at + 1, 0, false, n, 0, false});
        return true;
    }
    void BeginElement(size_t i) override {
        Frame& list = mStack.back();
        // Elements are asked for in order; from the start for any other.
        if (static_cast<long>(i) != list.self) {
            list.cursor = list.begin;
            for (size_t k = 0; k < i; ++k) list.cursor = mTape.nodes[list.cursor].end;
        }
        const uint32_t element = list.cursor;
        list.cursor = mTape.nodes[element].end;
        list.self = static_cast<long>(i) + 1;
        mStack.push_back({element, element, element, static_cast<long>(element), false, nullptr, i, true});
    }
    void EndElement() override { mStack.pop_back(); }
    void EndList() override { mStack.pop_back(); }
    void Reject(const char* n, const std::string& message) override { Fail(n, message); }

private:
    struct Frame {
        uint32_t begin, end;  // the nodes directly inside, for a record or a list
        uint32_t cursor;      // where the next field (or element) is looked for first
        long self;            // an element: its node; a list: the index of the next element
        bool isRecord;
        const char* name;  // a record's or a list's field name; null for an element
        size_t element;    // an element: its index
        bool isElement;
    };

    // The node of field `n` in the current record (the current element when `n` is null);
    // null when the tape has no such field.
    const Node* Slot(const char* n, Kind kind, const char* expected) {
        Frame& f = mStack.back();
        const Node* node = nullptr;
        if (!n) {
            if (f.isRecord) Fail(n, "expected " + std::string(expected));
            node = &mTape.nodes[static_cast<size_t>(f.self)];
        } else {
            uint32_t at = f.cursor;
            if (at >= f.end || !SameName(mTape.nodes[at].name, n))
                for (at = f.begin; at < f.end && !SameName(mTape.nodes[at].name, n); at = mTape.nodes[at].end) {
                }
            if (at >= f.end) return nullptr;
            mSeen[at] = 1;
            f.cursor = mTape.nodes[at].end;
            node = &mTape.nodes[at];
        }
        if (node->kind != kind) Fail(n, "expected " + std::string(expected));
        return node;
    }
    // As a document's reader, which takes only numbers that fit a float; `count` 0 for a single
    // number, else the length of the list.
    const float* Finite(const char* n, const float* v, int count, const char* expected) const {
        if (!FiniteAll(v, count ? count : 1)) JsonField(Numbers(v, count), Where(), PathTo(n)).Expected(expected);
        return v;
    }
    SceneObject* Resolve(const char* n, const Node& f) const {
        if (f.target == FieldTape::Target::Prefab) {
            try {
                return SceneLoader::Prefab(f.text);
            } catch (const std::exception& e) {
                Fail(n, e.what());
            }
        }
        if (auto it = mIds.find(f.id); it != mIds.end()) return it->second;
        if (SceneObject* o = Engine::Current().FindObjectById(int(f.id))) return o;
        Fail(n, "no object with id " + std::to_string(f.id));
    }
    void CheckUnknown(const Frame& f) const {
        if (!f.isRecord) return;
        for (uint32_t at = f.begin; at < f.end; at = mTape.nodes[at].end)
            if (!mSeen[at]) Fail(mTape.nodes[at].name, "no such field");
    }
    // Made only when something fails: a level copies its trees thousands of times.
    std::string Where() const {
        return "scene file '" + mFile + "', object " + std::to_string(mObject) + ", component " + mComponent;
    }
    [[noreturn]] void Fail(const char* n, const std::string& message) const {
        static const nlohmann::json kAbsent;
        JsonField(kAbsent, Where(), PathTo(n)).Fail(message);
    }
    // As a document's field paths read: "entries[0].key".
    std::string PathTo(const char* n) const {
        std::string path;
        for (size_t i = 1; i < mStack.size(); ++i) {
            const Frame& f = mStack[i];
            if (f.name)
                path += (path.empty() ? "" : ".") + std::string(f.name);
            else if (f.isElement)
                path += "[" + std::to_string(f.element) + "]";
        }
        if (n) path += (path.empty() ? "" : ".") + std::string(n);
        return path;
    }

    const FieldTape& mTape;
    const CopyIds& mIds;
    const std::string& mFile;
    long mObject;
    const std::string& mComponent;
    std::vector<uint8_t> mSeen;
    std::vector<Frame> mStack;
};

// Deeper than any scene of ours; as the scene builder refuses it.
constexpr int kMaxHierarchyDepth = 256;

}  // namespace

CopyPlan::CopyPlan() = default;
CopyPlan::~CopyPlan() = default;

std::shared_ptr<const CopyPlan> CopyPlan::Record(SceneObject* original) {
    auto plan = std::make_shared<CopyPlan>();
    plan->mFile = "copy of '" + original->Name() + "'";
    std::vector<SceneObject*> all;
    CollectPreOrder(original, all);
    std::unordered_map<const SceneObject*, int> index;
    index.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) index[all[i]] = static_cast<int>(i);
    plan->mEntries.reserve(all.size());
    for (SceneObject* o : all) {
        Entry& e = plan->mEntries.emplace_back();
        e.id = o->InstanceId();
        if (auto it = index.find(o->Parent()); o->Parent() && it != index.end()) e.parent = it->second;
        e.name = o->Name();
        e.tag = o->Tag();
        e.active = o->ActiveSelf();
        const Transform& t = o->GetTransform();
        e.position = t.LocalPosition();
        e.rotation = t.LocalRotation();
        e.scale = t.LocalScale();
        for (const auto& c : o->Components()) {
            Part& part = e.parts.emplace_back();
            part.type = c->TypeName();
            part.enabled = c->Enabled();
            auto tape = std::make_shared<FieldTape>();
            FieldRecorder recorder(*tape, index);
            c->Visit(recorder);
            if (!recorder.Finish()) return nullptr;
            if (!tape->nodes.empty()) part.fields = std::move(tape);
        }
    }
    return plan;
}

SceneObject* CopyPlan::Build(const BuildTarget& target) const {
    Engine& engine = Engine::Current();
    // Errors name the copy and the object as a document's would; the text is made only then.
    auto where = [this](const Entry& e) { return "scene file '" + mFile + "', object " + std::to_string(e.id); };
    auto fail = [&](const Entry& e, const std::string& what, const std::string& message) {
        static const nlohmann::json kAbsent;
        JsonField(kAbsent, where(e) + what).Fail(message);
    };
    std::vector<SceneObject*> made;
    made.reserve(mEntries.size());
    std::vector<Component*> components;
    CopyIds ids;
    ids.reserve(mEntries.size());
    // As a document is built: each object made where the copy goes, with its own values and its
    // components; then parented; then every component's fields read.
    for (const Entry& e : mEntries) {
        SceneObject* o = target.asPrefab ? engine.CreatePrefabObject("GameObject")
                                         : engine.CreateObject("GameObject", target.parent, target.scene);
        o->SetName(e.name);
        o->SetTag(e.tag);
        SceneLoaderAccess::SetActiveFlag(o, e.active);
        // As the document's transform is read, which takes only numbers that fit a float.
        const float rotation[4] = {e.rotation.x, e.rotation.y, e.rotation.z, e.rotation.w};
        const std::pair<const char*, std::pair<const float*, int>> numbers[] = {
            {"position", {&e.position.x, 3}}, {"rotation", {rotation, 4}}, {"scale", {&e.scale.x, 3}}};
        for (const auto& [field, values] : numbers)
            if (!FiniteAll(values.first, values.second))
                JsonField(Numbers(values.first, values.second), where(e), field)
                    .Expected(values.second == 3 ? "[x, y, z]" : "[x, y, z, w]");
        Transform& t = o->GetTransform();
        t.SetLocalPosition(e.position);
        t.SetLocalRotation(e.rotation);
        t.SetLocalScale(e.scale);
        ids[e.id] = o;
        for (const Part& part : e.parts) {
            auto component = Registry::Create(part.type);
            if (!component) fail(e, ", component " + part.type, "unknown component type");
            Component* c = o->AddComponent(std::move(component), false);
            SceneLoaderAccess::SetEnabledFlag(c, part.enabled);
            components.push_back(c);
        }
        made.push_back(o);
    }
    std::vector<int> depth(mEntries.size(), 0);
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].parent >= 0 &&
            (depth[i] = depth[static_cast<size_t>(mEntries[i].parent)] + 1) > kMaxHierarchyDepth)
            fail(mEntries[i], "", "objects nested more than " + std::to_string(kMaxHierarchyDepth) + " deep");
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].parent >= 0) made[i]->SetParent(made[static_cast<size_t>(mEntries[i].parent)], false);
    size_t next = 0;
    for (const Entry& e : mEntries)
        for (const Part& part : e.parts) {
            Component* c = components[next++];
            if (!part.fields) continue;
            FieldPlayer player(*part.fields, ids, mFile, e.id, part.type);
            try {
                c->Visit(player);
            } catch (const JsonFileError&) {
                throw;
            } catch (const std::exception& ex) {
                static const nlohmann::json kAbsent;
                JsonField(kAbsent, where(e) + ", component " + part.type).Fail(ex.what());
            }
            player.Finish();
        }
    return made.front();
}

}  // namespace eng
