#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/base/JsonField.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectCopy.h"
#include "engine/scene/RefResolver.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWriter.h"

namespace eng {

using nlohmann::json;

namespace {

// While a document is built nothing runs but the building (no component is woken), so no
// template changes: one copied for many objects of the document (a level's trees) is recorded
// once for all of them, and the record dropped when the outermost build is done.
struct WrittenTemplates {
    int depth = 0;
    std::unordered_map<const SceneObject*, std::shared_ptr<const CopyPlan>> plans;
    std::unordered_map<const SceneObject*, json> docs;  // those a plan does not copy
};

WrittenTemplates& Written() {
    static WrittenTemplates written;  // main thread only, like every scene object
    return written;
}

class BuildScope {
public:
    BuildScope() { ++Written().depth; }
    ~BuildScope() {
        if (--Written().depth == 0) {
            Written().plans.clear();
            Written().docs.clear();
        }
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

struct PendingObject {
    SceneObject* obj;
    JsonField entry;
    std::vector<std::pair<Component*, JsonField>> fields;
};

void ApplyTransform(SceneObject* o, const JsonField& e) {
    Transform& t = o->GetTransform();
    glm::vec3 v;
    if (auto p = e.Find("position")) {
        p->Numbers(&v.x, 3);
        t.SetLocalPosition(v);
    }
    if (auto r = e.Find("rotation")) t.SetLocalRotation(ReadRotation(*r));
    if (auto s = e.Find("scale")) {
        s->Numbers(&v.x, 3);
        t.SetLocalScale(v);
    }
}

SceneObject* CreateFor(const JsonField& e, const BuildTarget& target) {
    if (auto prefab = e.Find("prefab")) {
        const std::string path = prefab->String();
        SceneObject* tmpl = nullptr;
        try {
            tmpl = SceneLoader::Prefab(path);
        } catch (const std::exception& ex) {
            prefab->Fail(ex.what());
        }
        return CopyUnwoken(tmpl, target);
    }
    Engine& engine = Engine::Current();
    return target.asPrefab ? engine.CreatePrefabObject("GameObject")
                           : engine.CreateObject("GameObject", target.parent, target.scene);
}

// Adds the entry's components (a prefab instance overrides its template's components of the
// same type, in order) and notes their fields for loading once every object exists.
void AddComponents(PendingObject& p) {
    auto list = p.entry.Find("components");
    if (!list) return;
    list->List();
    const bool instance = p.entry.Has("prefab");
    std::map<std::string, size_t> usedOfType;
    for (size_t i = 0; i < list->Json().size(); ++i) {
        const json& c = list->Json()[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            list->Fail("each component needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        const JsonField component(c, p.entry.Where() + ", component " + type);
        component.OnlyMembers({"type", "enabled", "fields"});
        Component* comp = nullptr;
        if (instance) {
            size_t skip = usedOfType[type]++;
            for (const auto& existing : p.obj->Components())
                if (type == existing->TypeName() && skip-- == 0) {
                    comp = existing.get();
                    break;
                }
        }
        if (!comp) {
            auto made = Registry::Create(type);
            if (!made) component.Fail("unknown component type");
            comp = p.obj->AddComponent(std::move(made), false);
        }
        if (auto enabled = component.Find("enabled")) SceneLoaderAccess::SetEnabledFlag(comp, enabled->Bool());
        if (auto fields = component.Find("fields")) {
            fields->Object();
            // Field paths start inside "fields": "score", not "fields.score".
            p.fields.emplace_back(comp, JsonField(fields->Json(), component.Where()));
        }
    }
}

// Deeper than any scene of ours. Linking a chain costs time with the square of its length (each
// link touches the transforms below it) and waking it recurses once per level, so a file that
// nests its objects deeper is refused before anything is linked.
constexpr size_t kMaxHierarchyDepth = 256;

struct ParentLink {
    SceneObject* child;
    SceneObject* parent;
    JsonField field;
};

// Fails naming the first object whose chain of parents in this file is too long. A cycle is
// left for SetParent to refuse with its own message.
void CheckHierarchyDepth(const std::vector<ParentLink>& links) {
    std::unordered_map<SceneObject*, SceneObject*> parentOf;
    parentOf.reserve(links.size());
    for (const ParentLink& l : links) parentOf[l.child] = l.parent;
    std::unordered_map<SceneObject*, size_t> depth;
    depth.reserve(links.size());
    std::vector<SceneObject*> chain;  // one walk up at a time; a chain that meets itself is a cycle
    for (const ParentLink& l : links) {
        chain.clear();
        SceneObject* o = l.child;
        while (parentOf.count(o) && !depth.count(o) && std::find(chain.begin(), chain.end(), o) == chain.end() &&
               chain.size() <= kMaxHierarchyDepth) {
            chain.push_back(o);
            o = parentOf[o];
        }
        size_t d = depth.count(o) ? depth[o] : 0;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[*it] = ++d;
        if (depth[l.child] > kMaxHierarchyDepth)
            l.field.Fail("objects nested more than " + std::to_string(kMaxHierarchyDepth) + " deep");
    }
}

void SetParents(const std::vector<PendingObject>& pending, const RefResolver& refs) {
    std::vector<ParentLink> links;
    for (const PendingObject& p : pending) {
        auto parent = p.entry.Find("parent");
        if (!parent || parent->IsNull()) continue;
        if (!parent->Json().is_number_integer()) parent->Expected("an object id");
        auto it = refs.ids.find(parent->Json().get<long>());
        if (it == refs.ids.end()) parent->Fail("no object with id " + parent->Json().dump());
        links.push_back({p.obj, it->second, *parent});
    }
    CheckHierarchyDepth(links);
    for (const ParentLink& l : links) {
        l.child->SetParent(l.parent, false);
        if (l.child->Parent() != l.parent) l.field.Fail("would make a cycle");
    }
}

void LoadFields(const std::vector<PendingObject>& pending, const RefResolver& refs) {
    for (const PendingObject& p : pending) {
        for (const auto& [comp, fields] : p.fields) {
            FieldReader reader(fields, refs);
            try {
                comp->Visit(reader);
            } catch (const JsonFileError&) {
                throw;
            } catch (const std::exception& e) {
                // A component that rejects its loaded values says what is wrong; say where.
                fields.Fail(e.what());
            }
            reader.Finish();
        }
        if (auto persistent = p.entry.Find("persistent"); persistent && persistent->Bool()) p.obj->MarkPersistent();
    }
}

}  // namespace

Built BuildObjects(const json& doc, const std::string& file, const BuildTarget& target, bool idsAreLive) {
    const BuildScope scope;
    const std::string where = "scene file '" + file + "'";
    const JsonField document(doc, where);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        document.Fail("expected {\"objects\": [...]}");
    RefResolver refs;
    refs.fallBackToLiveObjects = idsAreLive;
    Built built;
    std::vector<PendingObject> pending;

    for (const json& e : doc["objects"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer())
            document.Fail("every object needs an integer \"id\"");
        const long id = e["id"].get<long>();
        const JsonField entry(e, where + ", object " + std::to_string(id));
        if (refs.ids.count(id)) entry.Member("id").Fail("the id is used twice");
        entry.OnlyMembers({"id", "name", "tag", "active", "parent", "position", "rotation", "scale", "components",
                           "prefab", "persistent"});

        SceneObject* o = CreateFor(entry, target);
        if (auto name = entry.Find("name")) o->SetName(name->String());
        if (auto tag = entry.Find("tag")) o->SetTag(tag->String());
        // Components are not woken yet, so the flag is set without hooks.
        if (auto active = entry.Find("active")) SceneLoaderAccess::SetActiveFlag(o, active->Bool());
        ApplyTransform(o, entry);
        refs.ids[id] = o;

        PendingObject p{o, entry, {}};
        AddComponents(p);
        pending.push_back(std::move(p));
        built.objects.push_back(o);
    }

    SetParents(pending, refs);
    for (const PendingObject& p : pending)
        if (!p.obj->Parent() || p.obj->Parent() == target.parent) built.roots.push_back(p.obj);
    LoadFields(pending, refs);
    return built;
}

SceneObject* CopyUnwoken(SceneObject* original, const BuildTarget& target) {
    WrittenTemplates& written = Written();
    std::shared_ptr<const CopyPlan> plan;
    if (written.depth == 0) {
        plan = CopyPlan::Record(original);
    } else {
        auto kept = written.plans.find(original);
        if (kept == written.plans.end()) kept = written.plans.emplace(original, CopyPlan::Record(original)).first;
        plan = kept->second;
    }
    if (plan) return plan->Build(target);

    const std::string file = "copy of '" + original->Name() + "'";
    if (written.depth == 0) return BuildObjects(WriteObjects({original}, true), file, target, true).objects.front();
    auto it = written.docs.find(original);
    if (it == written.docs.end()) it = written.docs.emplace(original, WriteObjects({original}, true)).first;
    return BuildObjects(it->second, file, target, true).objects.front();
}

void WakeAll(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) CollectPreOrder(r, all);
    Engine& engine = Engine::Current();
    for (SceneObject* o : all)
        if (!o->IsPendingDestroy()) engine.Wake(o);
}

}  // namespace eng
