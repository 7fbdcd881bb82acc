/*
 * Checks when trigger contacts begin and end, who is told, and which pairs of volumes count as
 * touching. Tests move or change objects, run frames so that the physics pass sees the change,
 * then compare the callbacks or the contact count with what the geometry demands. ContactLog turns
 * callbacks into lines in a vector owned by the fixture, which Take empties between steps. The
 * last test replaces the lines with a shared set of touching pairs and compares it after each
 * frame with a brute-force search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes "label enter Other (Tag)" for every trigger callback it receives.
class ContactLog : public eng::Component {
    ENG_COMPONENT(ContactLog)
public:
    // Points into the fixture, so that all listeners write to one list and the order of calls
    // across objects can be checked. It must be set before the first pass, since Write uses it
    // without a null check; Listen does so.
    std::vector<std::string>* lines = nullptr;
    std::string label;
    void OnTriggerEnter(eng::Collider* other) override { Write("enter", other); }
    void OnTriggerExit(eng::Collider* other) override { Write("exit", other); }

private:
    void Write(const char* what, eng::Collider* other) {
        lines->push_back(label + " " + what + " " + other->GetObject()->Name() + " (" + other->Tag() + ")");
    }
};

class TriggerPassTest : public test::EngineTest {
protected:
    ContactLog* Listen(eng::SceneObject* o, const std::string& label) {
        auto* l = o->AddComponent<ContactLog>();
        l->lines = &lines;
        l->label = label;
        return l;
    }
    // A trigger box reaching from -1 to 1 on each axis, at the position a new object gets. Its
    // listener is labelled "gate" in the expected lines.
    eng::SceneObject* Gate() {
        auto* gate = eng::CreateObject("Gate");
        auto* box = gate->AddComponent<eng::BoxCollider>();
        box->size = glm::vec3(2);
        box->isTrigger = true;
        Listen(gate, "gate");
        return gate;
    }
    eng::SceneObject* Head(float x) {
        auto* head = eng::CreateObject("Head");
        head->SetTag("TrainHead");
        head->AddComponent<eng::SphereCollider>()->radius = 0.5f;
        head->GetTransform().SetPosition({x, 0, 0});
        Listen(head, "head");
        return head;
    }
    // Returns the lines gathered so far and leaves the list empty, so the next check sees only
    // what came after this call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

TEST_F(TriggerPassTest, EnterAndExitOncePerChangeOfContactToEveryComponentOfBothObjects) {
    eng::SceneObject* gate = Gate();
    eng::SceneObject* head = Head(-4);
    Listen(head, "head2");
    // This listener is disabled, so no "off" line may appear among the expected ones.
    Listen(head, "off")->SetEnabled(false);

    std::vector<std::pair<int, std::string>> seen;
    for (int frame = 0; frame <= 16; ++frame) {
        // Touching while |x| <= 1.5: box half size 1 plus radius 0.5.
        head->GetTransform().SetPosition({-4 + 0.5f * frame, 0, 0});
        // The position is set before the frame runs, so the pass of this frame already sees it and
        // the callbacks are noted under the same frame number.
        Frames(1);
        for (auto& l : Take()) seen.emplace_back(frame, l);
    }
    // Frame 5 puts the head at -4 + 2.5 = -1.5, where the volumes just touch, and that counts as
    // contact. Frame 11 is at 1.5, still touching; frame 12 at 2 is the first one clear. Order
    // matters too: the gate's line comes first, then the head's listeners in the order they were
    // added.
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "gate enter Head (TrainHead)"}, {5, "head enter Gate (Untagged)"}, {5, "head2 enter Gate (Untagged)"},
        {12, "gate exit Head (TrainHead)"}, {12, "head exit Gate (Untagged)"}, {12, "head2 exit Gate (Untagged)"},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(engine->GetSystem<eng::PhysicsWorld>().ContactCount(), 0u);
    (void)gate;
}

struct LeaveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything; what they
    // need has to come from the head they are given.
    void (*leave)(eng::SceneObject* head);
    std::vector<std::string> expected;
    int framesStillThere = 0;  // a destroyed object lasts until the end of the frame
};

class LeavingInsideVolume : public TriggerPassTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInsideVolume, ProducesTheExitOnceInTheNextPass) {
    Gate();
    eng::SceneObject* head = Head(0);
    Frames(1);
    // One line from the gate and one from the head. Taking them here also clears the list for the
    // checks below.
    ASSERT_EQ(Take().size(), 2u);

    GetParam().leave(head);
    // Runs no frame except for the destroyed object, which is still present for one more pass and
    // must not cause an exit during it.
    Frames(GetParam().framesStillThere);
    EXPECT_TRUE(Take().empty()) << "nothing is delivered before the pass that finds it gone";
    Frames(1);
    EXPECT_EQ(Take(), GetParam().expected);
    // The contact has to be forgotten once its exit is delivered; a pass that kept it would report
    // the exit again here.
    Frames(3);
    EXPECT_TRUE(Take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInsideVolume,
    ::testing::Values(
        LeaveCase{
            "ObjectDeactivated", [](eng::SceneObject* h) { h->SetActive(false); }, {"gate exit Head (TrainHead)"}},
        LeaveCase{"ObjectDestroyed", [](eng::SceneObject* h) { eng::Destroy(h); }, {"gate exit Head (TrainHead)"}, 1},
        LeaveCase{"ParentDeactivated",
                  [](eng::SceneObject* h) {
                      // The head itself is not switched off, only its new parent, so the pass must
                      // take the state of the whole hierarchy into account.
                      auto* parent = eng::CreateObject("Train");
                      h->SetParent(parent);
                      parent->SetActive(false);
                  },
                  {"gate exit Head (TrainHead)"}},
        // The object stays active, so its own components hear about the exit as well.
        LeaveCase{"ColliderDisabled",
                  [](eng::SceneObject* h) { h->GetComponent<eng::Collider>()->SetEnabled(false); },
                  {"gate exit Head (TrainHead)", "head exit Gate (Untagged)"}}),
    test::ByName);

TEST_F(TriggerPassTest, ReactivatedInsideVolumeEntersAgain) {
    Gate();
    eng::SceneObject* head = Head(0);
    Frames(1);
    Take();
    head->SetActive(false);
    Frames(1);
    head->SetActive(true);
    Frames(1);
    // Only the gate reports the exit, because the head was inactive when it was delivered. Both
    // sides report the new enter, although the head never moved.
    EXPECT_EQ(Take(), (std::vector<std::string>{"gate exit Head (TrainHead)", "gate enter Head (TrainHead)",
                                                "head enter Gate (Untagged)"}));
}

TEST_F(TriggerPassTest, InactiveDisabledAndSolidCollidersTakeNoPart) {
    Gate();
    Head(0)->SetActive(false);
    Head(0.2f)->GetComponent<eng::Collider>()->SetEnabled(false);
    // Two solid volumes: no trigger between them.
    auto* rock = eng::CreateObject("Rock");
    // The radius is left at its default. The head at 5.3 has its centre 0.3 from the rock's,
    // within its own radius of 0.5, so the two overlap whatever that default is. Neither is a
    // trigger.
    rock->AddComponent<eng::SphereCollider>();
    rock->GetTransform().SetPosition({5, 0, 0});
    Head(5.3f);
    Frames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine->GetSystem<eng::PhysicsWorld>().ContactCount(), 0u);
}

TEST_F(TriggerPassTest, CollidersFromASceneFileTakePart) {
    const auto doc = nlohmann::json::parse(R"json({"objects": [
        {"id": 7, "name": "Tree (3)", "position": [4, 0, 12],
         "components": [{"type": "SphereCollider", "fields": {"radius": 0.8, "isTrigger": true}}]},
        {"id": 8, "name": "Pointer", "position": [0, 0, 12],
         "components": [{"type": "BoxCollider",
                         "fields": {"size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}}]}]})json");
    auto roots = eng::SceneLoader::Load(doc, "scenes/Stage_1.json", engine->CreateScene("Stage_1", ""));
    ASSERT_EQ(roots.size(), 2u);
    Listen(roots[0], "tree");
    Listen(roots[1], "pointer");
    eng::SceneObject* head = Head(4.5f);
    // Head places the object at z = 0; it is moved beside the tree before the first frame, so no
    // pass sees it elsewhere. The centres are then 0.5 apart, against radii of 0.8 + 0.5.
    head->GetTransform().SetPosition({4.5f, 0, 12});
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tree enter Head (TrainHead)", "head enter Tree (3) (Untagged)"}));
    // The pointer's box is raised by its centre offset and ends at y = 2, so a sphere of radius
    // 0.5 at 2.2 touches it. Without the offset it would end at 1 and be missed. The expected
    // lines also fix that the exit from the tree comes before the new enter.
    head->GetTransform().SetPosition({0.5f, 2.2f, 12});  // only inside the raised box
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tree exit Head (TrainHead)", "head exit Tree (3) (Untagged)",
                                                "pointer enter Head (TrainHead)", "head enter Pointer (Untagged)"}));
}

// ---- volumes in world space ----------------------------------------------------------------

struct Volume {
    bool box;
    glm::vec3 extent;  // box size, or (radius, -, -)
    glm::vec3 position;
    float yaw = 0;
    glm::vec3 scale{1};
    glm::vec3 center{0};
};

struct OverlapCase {
    const char* name;
    Volume a, b;
    bool touching;
};

class VolumeOverlap : public test::EngineTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // Both volumes become triggers, so whether a pair counts as a contact depends on geometry
    // alone. The shape-specific size is set through the derived pointer, the shared fields through
    // the base one.
    static void Make(const Volume& v) {
        auto* o = eng::CreateObject("v");
        eng::Transform& t = o->GetTransform();
        t.SetPosition(v.position);
        t.SetRotation(glm::angleAxis(glm::radians(v.yaw), glm::vec3(0, 1, 0)));
        t.SetLocalScale(v.scale);
        eng::Collider* c = nullptr;
        if (v.box) {
            auto* b = o->AddComponent<eng::BoxCollider>();
            b->size = v.extent;
            c = b;
        } else {
            auto* s = o->AddComponent<eng::SphereCollider>();
            s->radius = v.extent.x;
            c = s;
        }
        c->center = v.center;
        c->isTrigger = true;
    }
};

TEST_P(VolumeOverlap, ContactMatchesTheGeometry) {
    Make(GetParam().a);
    Make(GetParam().b);
    Frames(1);
    // A touching pair counts as one contact, not one per side.
    EXPECT_EQ(engine->GetSystem<eng::PhysicsWorld>().ContactCount(), GetParam().touching ? 1u : 0u);
}

const glm::vec3 kUnitSphere{0.5f, 0, 0};
const glm::vec3 kCube2{2, 2, 2};
const glm::vec3 kPlank{4, 1, 0.2f};
const glm::vec3 kPebble{0.6f, 0.6f, 0.6f};

// Limits are inclusive: unit spheres 1 apart touch, 1.01 apart do not. The scaled sphere takes its
// largest axis, 0.5 * 3 = 1.5, so 1.5 + 0.5 covers 1.9 even along x. Beside the box corner the gap
// is sqrt(0.5) = 0.707, more than 0.6. The turned plank runs towards +x and -z; both pebbles lie
// within its axis-aligned bounds, so only a test along the plank's own axes tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresTouching", {false, kUnitSphere, {0, 0, 0}}, {false, kUnitSphere, {1, 0, 0}}, true},
        OverlapCase{"SpheresApart", {false, kUnitSphere, {0, 0, 0}}, {false, kUnitSphere, {1.01f, 0, 0}}, false},
        OverlapCase{"SphereGrowsWithScale",
                    {false, kUnitSphere, {0, 0, 0}},
                    {false, kUnitSphere, {1.9f, 0, 0}, 0, {1, 3, 1}},
                    true},
        OverlapCase{"SphereOnBoxFace", {true, kCube2, {0, 0, 0}}, {false, {0.6f, 0, 0}, {1.5f, 0, 0}}, true},
        OverlapCase{"SphereBesideBoxCorner", {true, kCube2, {0, 0, 0}}, {false, {0.6f, 0, 0}, {1.5f, 1.5f, 0}}, false},
        OverlapCase{"ColliderCentreOffset",
                    {true, kCube2, {0, 0, 0}, 0, {1, 1, 1}, {3, 0, 0}},
                    {false, kUnitSphere, {4.4f, 0, 0}},
                    true},
        OverlapCase{"RotatedBoxReachesFurther", {true, kCube2, {0, 0, 0}, 45}, {true, kCube2, {2.3f, 0, 0}}, true},
        OverlapCase{"PebbleOnDiagonalPlank", {true, kPlank, {0, 0, 0}, 45}, {true, kPebble, {1.2f, 0, -1.2f}}, true},
        OverlapCase{
            "PebbleBesideDiagonalPlank", {true, kPlank, {0, 0, 0}, 45}, {true, kPebble, {1.2f, 0, 1.2f}}, false}),
    test::ByName);

}  // namespace

namespace {

// Keeps the set of pairs its object touches, from the callbacks alone.
class ContactSet : public eng::Component {
    ENG_COMPONENT(ContactSet)
public:
    std::set<std::pair<const eng::Collider*, const eng::Collider*>>* touching = nullptr;
    // An insert that finds the pair already there means a second enter without an exit, and fails.
    // The exit below likewise fails unless it removes exactly one pair.
    void OnTriggerEnter(eng::Collider* other) override { EXPECT_TRUE(touching->insert(Key(other)).second); }
    void OnTriggerExit(eng::Collider* other) override { EXPECT_EQ(1u, touching->erase(Key(other))); }

private:
    // The object's own collider comes first, so a contact is stored twice, once from each side.
    // This relies on one collider per object, as GetComponent cannot tell several apart.
    std::pair<const eng::Collider*, const eng::Collider*> Key(const eng::Collider* other) const {
        return {GetObject()->GetComponent<eng::Collider>(), other};
    }
};

// A field of still volumes, some nested, with movers running through it and the odd still one
// moved, resized, switched off and on or destroyed: after every frame the contacts the
// callbacks describe are exactly the pairs that touch, tested one by one.
TEST_F(TriggerPassTest, KeptStillVolumesGiveTheSameContactsAsTestingEveryPair) {
    std::set<std::pair<const eng::Collider*, const eng::Collider*>> touching;
    auto volume = [&](const std::string& name, bool sphere, eng::SceneObject* parent = nullptr) {
        auto* o = engine->CreateObject(name, parent);
        eng::Collider* c;
        if (sphere)
            static_cast<eng::SphereCollider*>(c = o->AddComponent<eng::SphereCollider>())->radius = 0.8f;
        else
            static_cast<eng::BoxCollider*>(c = o->AddComponent<eng::BoxCollider>())->size = {1, 1, 2};
        c->isTrigger = true;
        o->AddComponent<ContactSet>()->touching = &touching;
        return o;
    };
    std::vector<eng::SceneObject*> still;
    eng::SceneObject* group = engine->CreateObject("group");
    // Twelve columns by ten rows, 2.5 apart. Every third volume is a box, and every fourth hangs
    // under the group so that moving the group moves 30 of them at once.
    for (int i = 0; i < 120; ++i) {
        eng::SceneObject* o = volume("still" + std::to_string(i), i % 3 != 0, i % 4 == 0 ? group : nullptr);
        o->GetTransform().SetPosition({float(i % 12) * 2.5f, 0, float(i / 12) * 2.5f});
        still.push_back(o);
    }
    eng::SceneObject* head = volume("head", false);
    head->GetComponent<eng::Collider>()->isTrigger = false;  // a solid mover meets only triggers
    eng::SceneObject* rider = volume("rider", true, head);
    // The rider stays in contact with the head throughout: the box reaches 1 along its z and the
    // sphere 0.8, against an offset of 1.5. Their contact must survive both of them moving in
    // every frame.
    rider->GetTransform().SetLocalPosition({0, 0, 1.5f});
    eng::SceneObject* wanderer = volume("wanderer", true);

    // Goes through ordered pairs, so a contact appears as both {a, b} and {b, a}, matching the two
    // keys the callbacks store.
    auto expected = [&] {
        std::set<std::pair<const eng::Collider*, const eng::Collider*>> all;
        const auto colliders = engine->GetSystem<eng::PhysicsWorld>().Colliders();
        for (eng::Collider* a : colliders)
            for (eng::Collider* b : colliders) {
                if (a == b || a->GetObject() == b->GetObject() || (!a->isTrigger && !b->isTrigger)) continue;
                if (a->Shape().Overlaps(b->Shape())) all.insert({a, b});
            }
        return all;
    };
    for (int frame = 0; frame < 240; ++frame) {
        const float t = float(frame) * 0.125f;
        head->GetTransform().SetPosition({t, 0, 5 + 3 * std::sin(t)});
        head->GetTransform().SetRotation(glm::angleAxis(t, glm::vec3(0, 1, 0)));
        wanderer->GetTransform().SetPosition({25 - t, 0, 20 * std::abs(std::cos(t * 0.2f))});
        if (frame == 40) group->GetTransform().SetPosition({0.7f, 0, 0.7f});  // moves a quarter of them
        // At radius 2 this sphere also reaches neighbours that never move, such as still[17] at
        // 2.5, since 2 + 0.8 is more. A contact between two still volumes has to be found after a
        // change of size alone.
        if (frame == 60) static_cast<eng::SphereCollider*>(still[5]->GetComponent<eng::Collider>())->radius = 2;
        // An object switched off or destroyed hears no exit itself, so a pair under its own key
        // would stay in the set. Such changes therefore need a frame in which the object touches
        // nothing.
        if (frame == 80) still[7]->SetActive(false);
        if (frame == 120) still[7]->SetActive(true);
        if (frame == 90) still[8]->GetComponent<eng::Collider>()->SetEnabled(false);
        if (frame == 100) eng::Destroy(still[9]);
        // The offset brings this sphere to 1.3 from still[11], under the 1.6 of their radii,
        // without its transform changing. When still[11] turns solid at frame 130 the contact
        // remains, as one trigger is enough.
        if (frame == 110) still[10]->GetComponent<eng::Collider>()->center = {1.2f, 0, 0};
        if (frame == 130) still[11]->GetComponent<eng::Collider>()->isTrigger = false;
        if (frame == 150) still[13]->SetParent(head);
        if (frame == 160)  // filed where they stood after the group moved
            for (int i = 0; i < 120; i += 8) eng::Destroy(still[i]);
        Frames(1);
        ASSERT_EQ(expected(), touching) << "frame " << frame;
    }
    // Of the 120 volumes, 15 are destroyed at frame 160 and still[9] earlier, and still[13] now
    // rides on the head. That leaves 103, so removing a few more would break this bound.
    EXPECT_GT(engine->GetSystem<eng::PhysicsWorld>().StillCount(), 100u);
}

}  // namespace
