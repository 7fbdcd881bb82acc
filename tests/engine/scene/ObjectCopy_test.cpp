// A copy made from a recorded plan is the copy that writing the tree to a document and building
// it gives: the same objects, order, flags, transforms and field values, references inside
// pointing into the copy and those outside left as they were, and the same error for a value a
// document cannot hold.
#include <cmath>
#include <limits>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectCopy.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"
#include "engine/scene/WiredEvent.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/CopyBothWays.h"
#include "tests/support/TestSupport.h"

namespace {

using test::Recorder;

// Every kind of field a component can list.
struct Gadget : eng::Component {
    ENG_COMPONENT(Gadget)
    struct Point {
        // A plain struct with a Visit of its own, not a component: the visitor goes into it for a
        // single field as well as for each element of a list.
        std::string key;
        glm::vec2 at{0};
        std::vector<int> values;
        void Visit(eng::FieldVisitor& v) {
            v.Field("key", key);
            v.Field("at", at);
            v.Field("values", values);
        }
    };
    // Holds another visited struct, so the copy has to go two levels down.
    struct Nest {
        Point inner;
        double weight = 0;
        void Visit(eng::FieldVisitor& v) {
            v.Field("inner", inner);
            v.Field("weight", weight);
        }
    };
    enum class Mode { A, B, C };
    bool on = false;
    int count = 1;
    int steps = 3;
    float speed = 2.5f;
    double precise = 0;
    std::string label = "x";
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    glm::quat turn{1, 0, 0, 0};
    Mode mode = Mode::A;
    std::vector<bool> flags;
    std::vector<float> weights;
    std::vector<Point> points;
    std::vector<std::vector<int>> grid;
    Nest nest;
    // One reference for each place a target can be: the object itself, one below it, one outside
    // the copied tree, a prefab template, and none at all. The first two must be turned to the
    // copy, the others kept.
    eng::Ref<eng::SceneObject> self, child, outside, prefab, none;
    eng::Ref<Recorder> recorder;
    // The second stays without an asset, so an empty one is copied too.
    eng::TextAsset table, noTable;
    int loads = 0;  // not a field: counts the visits that loaded

    // A copy carries only what is listed here, so a member added above needs its line as well, or
    // the comparison below never sees it.
    void Visit(eng::FieldVisitor& v) override {
        v.Field("on", on);
        v.Field("count", count);
        // The allowed range is 1 to 10, which a later test leaves by setting 11.
        v.Bounded("steps", steps, 1, 10);
        v.Field("speed", speed);
        v.Field("precise", precise);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("turn", turn);
        v.Field("mode", mode);
        v.Field("flags", flags);
        v.Field("weights", weights);
        v.Field("points", points);
        v.Field("grid", grid);
        v.Field("nest", nest);
        v.Field("self", self);
        v.Field("child", child);
        v.Field("outside", outside);
        v.Field("prefab", prefab);
        v.Field("none", none);
        v.Field("recorder", recorder);
        v.Field("table", table);
        v.Field("noTable", noTable);
        // Both ways of copying must load a component equally often, since one with checks or side
        // effects in its Visit would notice a difference.
        if (v.Loading()) ++loads;
    }
};

// No fields at all: such a component's visitor is not asked to load.
struct Bare : eng::Component {
    ENG_COMPONENT(Bare)
    int loads = 0;
    void Visit(eng::FieldVisitor& v) override {
        if (v.Loading()) ++loads;
    }
};

// Its event names a target and a method, a kind of field that the copy plan does not take.
struct Wired : eng::Component {
    ENG_COMPONENT(Wired)
    eng::WiredEvent onPoke;
    void Visit(eng::FieldVisitor& v) override { v.Field("onPoke", onPoke); }
    void Poke() {}
};

// Object 1 holds 2 and 4, and 2 holds 3; references run both forwards and backwards between them.
// Some numbers are chosen to show lost precision: 1e-300 would become zero in a float, and
// 0.30000000000000004 is the double next to 0.3. Fields left out, such as "none" or the second
// point's "at", keep their defaults.
const char* kGadget = R"({"objects": [
  {"id": 1, "name": "Gadget", "tag": "Thing", "position": [1.5, -0.0, 3], "rotation": [0.1, 0.2, 0.3, 0.927],
   "scale": [2, 1, 0.5],
   "components": [
     {"type": "Gadget", "fields": {
        "on": true, "count": -7, "steps": 9, "speed": 0.1, "precise": 0.30000000000000004, "label": "héllo",
        "offset": [1, 0, -1], "tint": [0.25, 0.5, 0.75, 1], "turn": [0, 90, 0], "mode": 2,
        "flags": [true, false, true], "weights": [0.5, -2],
        "points": [{"key": "a", "at": [1, 2], "values": [1, 2]}, {"key": "b", "values": []}],
        "grid": [[1], [], [2, 3]],
        "nest": {"inner": {"key": "deep", "at": [3, 4]}, "weight": 1e-300},
        "self": {"ref": 1}, "child": {"ref": 3}, "prefab": {"prefab": "prefabs/Other.json"},
        "recorder": {"ref": 2}, "table": {"asset": "config/t.csv"}}},
     {"type": "Bare"},
     {"type": "Recorder", "enabled": false, "fields": {"label": "root", "other": {"ref": 4}}}]},
  {"id": 2, "name": "Arm", "parent": 1, "active": false, "position": [0, 1, 0],
   "components": [{"type": "Recorder", "fields": {"label": "arm", "other": {"ref": 1}}}]},
  {"id": 3, "name": "Hand", "parent": 2, "rotation": [10, 20, 30],
   "components": [{"type": "Bare", "enabled": false}]},
  {"id": 4, "name": "Leg", "parent": 1, "scale": [1, 3, 1]}]})";

class ObjectCopyTest : public test::EngineTest {
protected:
    // The types must be known before a prefab that uses them is loaded. Gadget.json refers to
    // Other.json and the table, so these files have to be there as well.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Registry::AddComponent<Recorder>();
        eng::Registry::AddComponent<Gadget>();
        eng::Registry::AddComponent<Bare>();
        eng::Registry::AddComponent<Wired>();
        eng::Registry::AddMethod<Wired>("Poke", &Wired::Poke);
        UseTempAssets();
        WriteAsset("config/t.csv", "a,1\n");
        WriteAsset("prefabs/Other.json", R"({"objects": [{"id": 1, "name": "Other"}]})");
        WriteAsset("prefabs/Gadget.json", kGadget);
    }
};

TEST_F(ObjectCopyTest, APlannedCopyIsTheCopyThroughADocument) {
    using MakeOriginal = eng::SceneObject* (*)(eng::Engine&, eng::BuildTarget&);
    // The setups are plain function pointers, so their lambdas capture nothing; the engine and the
    // target reach them as parameters.
    const struct {
        const char* name;
        MakeOriginal setup;  // the original, and where its copies go
    } cases[] = {
        {"a prefab template into the scene",
         [](eng::Engine&, eng::BuildTarget&) { return eng::SceneLoader::Prefab("prefabs/Gadget.json"); }},
        {"a prefab template under a live parent",
         [](eng::Engine& e, eng::BuildTarget& t) {
             // Changes the shared target, so both copies are placed under this object.
             t.parent = e.CreateObject("Holder");
             return eng::SceneLoader::Prefab("prefabs/Gadget.json");
         }},
        {"a prefab template among the templates",
         [](eng::Engine&, eng::BuildTarget& t) {
             t.asPrefab = true;
             return eng::SceneLoader::Prefab("prefabs/Gadget.json");
         }},
        {"a live copy changed by code, pointing outside itself",
         [](eng::Engine& e, eng::BuildTarget&) {
             // Instantiated first, so that the changes below fall on a live object and leave the
             // prefab template as it was.
             eng::SceneObject* live = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Gadget.json"));
             auto* g = live->GetComponent<Gadget>();
             // Made in the scene but not below the original, so both copies must refer to this
             // same object.
             g->outside = e.CreateObject("Elsewhere");
             g->points.push_back({"c", {-1, -2}, {5}});
             g->flags.push_back(false);
             // Negative zero equals zero when compared as a float; only the written document tells
             // them apart.
             g->speed = -0.0f;
             g->label.clear();
             g->table = {};
             // The file pointed this at "Hand"; a copy that took its references from the file and
             // not from the live object would show here.
             g->child = live->FindChild("Leg");
             live->GetTransform().SetLocalRotation(glm::normalize(glm::quat(0.3f, -0.2f, 0.9f, 0.1f)));
             live->FindChild("Arm")->SetActive(true);
             return live;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // By default a copy goes into the active scene, with no parent and not as a prefab. It is
        // built afresh for each case because the setup may change it, and it must be complete
        // before the copying starts.
        eng::BuildTarget target{engine->ActiveScene(), nullptr, false};
        eng::SceneObject* original = c.setup(*engine, target);
        const test::BothCopies both = test::CopyBothWays(original, target);
        // These are assertions because the checks below follow the pointers of both copies.
        ASSERT_TRUE(both.hadPlan);
        ASSERT_EQ(both.plannedError, "");
        ASSERT_EQ(both.writtenError, "");
        // Compared as text, so the order of objects and the sign of a zero count too, and a
        // failure shows the lines that differ.
        EXPECT_EQ(test::CopyDocument(both.planned).dump(1), test::CopyDocument(both.written).dump(1));
        // What the document does not show: where the copies went, what was read, what was loaded.
        EXPECT_EQ(both.planned->Parent(), target.parent);
        EXPECT_EQ(both.planned->IsPrefabAsset(), both.written->IsPrefabAsset());
        EXPECT_EQ(both.planned->GetScene(), both.written->GetScene());
        const auto* p = both.planned->GetComponent<Gadget>();
        const auto* w = both.written->GetComponent<Gadget>();
        EXPECT_EQ(p->table.text, w->table.text);
        EXPECT_EQ(p->loads, w->loads);
        // The recorder sits on "Arm", a direct child of the root, so its parent must be the new
        // root and not the original's.
        EXPECT_EQ(p->recorder->GetObject()->Parent(), both.planned) << "inside: into the copy";
        // A reference to a prefab keeps pointing at the one shared template, which is not copied
        // along.
        EXPECT_EQ(p->prefab.Get(), eng::SceneLoader::Prefab("prefabs/Other.json"));
        // Having no fields, this component must not see a loading visit at all.
        EXPECT_EQ(both.planned->GetComponent<Bare>()->loads, 0);
    }
}

TEST_F(ObjectCopyTest, WhatADocumentCannotHoldFailsAlikeAndAWiredEventGoesThroughTheDocument) {
    eng::SceneObject* live = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Gadget.json"));
    const eng::BuildTarget target{engine->ActiveScene(), nullptr, false};
    using Spoil = void (*)(eng::SceneObject*);
    const struct {
        const char* name;
        Spoil spoil;
    } cases[] = {
        {"a field out of bounds", [](eng::SceneObject* o) { o->GetComponent<Gadget>()->steps = 11; }},
        {"a number that is not finite",
         [](eng::SceneObject* o) {
             // Placed inside a list of structs, so the check has to reach nested values and not
             // just the component's own fields.
             o->GetComponent<Gadget>()->points[0].at.y = std::numeric_limits<float>::infinity();
         }},
        {"a position that is not a number",
         [](eng::SceneObject* o) {
             o->FindChild("Leg")->GetTransform().SetLocalPosition({0, NAN, 0});
         }},
        {"a reference to an object that is gone",
         [](eng::SceneObject* o) {
             // The reference is set while the object still lives. Flushing makes sure that it is
             // gone by the time of the copy, not merely due to be destroyed.
             auto* gone = eng::Engine::Current().CreateObject("Gone");
             o->GetComponent<Gadget>()->outside = gone;
             eng::Engine::Current().Destroy(gone);
             eng::Engine::Current().FlushDestroyed();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a fresh copy, so the faults do not add up and the live object stays
        // whole for the end of the test.
        eng::SceneObject* spoilt = eng::Instantiate(live);
        c.spoil(spoilt);
        const test::BothCopies both = test::CopyBothWays(spoilt, target);
        // A bad value does not prevent a plan, so the planned copy really is tried and has to
        // report the same error as the one through the document.
        EXPECT_TRUE(both.hadPlan);
        EXPECT_EQ(both.plannedError, both.writtenError);
        EXPECT_EQ(both.planned == nullptr, both.written == nullptr);
    }

    // The event targets the object it sits on, so a correct copy must call itself and not the
    // original.
    live->AddComponent<Wired>()->onPoke.calls.push_back({live, "Wired", "Poke", nullptr, {}, false});
    // No plan can be recorded for a tree with a wired event, yet Instantiate must still copy it,
    // by way of the document.
    EXPECT_EQ(eng::CopyPlan::Record(live), nullptr);
    eng::SceneObject* copy = eng::Instantiate(live);
    ASSERT_EQ(copy->GetComponent<Wired>()->onPoke.calls.size(), 1u);
    // The target has followed the copy, as references inside the tree do.
    EXPECT_EQ(copy->GetComponent<Wired>()->onPoke.calls[0].target.Get(), copy);
}

}  // namespace
