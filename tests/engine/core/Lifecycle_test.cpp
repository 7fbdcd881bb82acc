#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestSupport.h"

using test::Journal;
using test::Recorder;

namespace {

// Destroys its victim in Update and notes whether the Ref still reads as present right after the
// call. Once the Ref reads absent, the early return keeps later updates from overwriting the flag.
struct Killer : eng::Component {
    ENG_COMPONENT(Killer)
    eng::Ref<eng::SceneObject> victim;
    bool sawAliveAfterDestroy = false;
    void Update() override {
        if (!victim) return;
        eng::Destroy(victim.Get());
        sawAliveAfterDestroy = bool(victim);
    }
};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Scene files name components by a type string, so Recorder is registered for the "type":
        // "Recorder" entries used below.
        eng::Registry::AddComponent<Recorder>();
        Journal().clear();
    }
};

TEST_F(LifecycleTest, ObjectsFromCodeGetAwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    auto* obj = engine->CreateObject("a");
    auto* r = obj->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    Frames(2);
    // The journal holds only the first Update, so the other frames are read from the counter: 1 +
    // 2 = 3.
    EXPECT_EQ(r->updates, 3);
}

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStart) {
    UseTempAssets();
    WriteAsset("scenes/Two.json", R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}]},
        {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Recorder", "fields": {"label": "b"}}]},
        {"id": 3, "name": "C", "active": false, "components": [{"type": "Recorder", "fields": {"label": "c"}}]}]})");
    // No frame is needed here: the objects exist and are awake when LoadScene returns, unlike with
    // LoadSceneAsync.
    eng::SceneManager::LoadScene("Two");
    // Fields are loaded before Awake, and an inactive object is not woken.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                   "b.Start", "a.Update", "b.Update"}));
    Journal().clear();
    engine->Find("A")->GetTransform();  // still there
    // The argument true takes in inactive objects. Any recorder will do for this check; the loop
    // below picks the one on C by its label.
    auto* c = engine->FindObjectOfType<Recorder>(true);
    ASSERT_NE(c, nullptr);
    for (auto* rec : engine->FindObjectsOfType<Recorder>(true))
        if (rec->label == "c") rec->GetObject()->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadAbsent) {
    auto* parent = engine->CreateObject("parent");
    auto* child = engine->CreateObject("child", parent);
    auto* rec = child->AddComponent<Recorder>();
    eng::Ref<eng::SceneObject> refParent = parent;
    eng::Ref<Recorder> refRec = rec;
    Frames(1);
    Journal().clear();

    auto* killer = engine->CreateObject("killer")->AddComponent<Killer>();
    // Only the parent is destroyed. The recorder sits on the child, so its hooks show that
    // destruction reaches the objects below.
    killer->victim = parent;
    Frames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refRec);
    EXPECT_EQ(refRec.Get(), nullptr);
    // Get answers an absent target with null, whereas going through the arrow throws.
    EXPECT_THROW(refRec->label, eng::NullReference);
    // No Update can appear here: a recorder writes only its first one, which came in the frame
    // before the journal was cleared.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(engine->Find("child"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingRunsOnDisableAndReactivatingOnEnableWithoutSecondAwake) {
    auto* obj = engine->CreateObject("a");
    obj->AddComponent<Recorder>();
    // Leaves out the Awake and OnEnable that AddComponent has just caused, so a second Awake would
    // stand out.
    Journal().clear();
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndOthersStillRun) {
    auto* bad = engine->CreateObject("bad")->AddComponent<Recorder>();
    bad->throwInUpdate = true;
    auto* good = engine->CreateObject("good")->AddComponent<Recorder>();
    Frames(3);
    // The counter goes up before the throw, so 3 shows that a component that threw is still
    // updated in the next frames.
    EXPECT_EQ(bad->updates, 3);
    EXPECT_EQ(good->updates, 3);
    EXPECT_TRUE(eng::Log::Contains("Exception in Recorder.Update on 'bad': boom"));
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSingleLoadAndAdditiveSceneStaysBeside) {
    UseTempAssets();
    WriteAsset("scenes/First.json",
               R"({"objects": [{"id": 1, "name": "Keeper", "persistent": true}, {"id": 2, "name": "Gone"}]})");
    WriteAsset("scenes/Extra.json", R"({"objects": [{"id": 1, "name": "ExtraThing"}]})");
    WriteAsset("scenes/Second.json", R"({"objects": [{"id": 1, "name": "Fresh"}]})");
    eng::SceneManager::LoadScene("First");
    // The name may carry the folder and differ in case: "Scenes/Extra" reaches scenes/Extra.json.
    // Requested between frames, the load is still pending until a frame has run.
    auto add = eng::SceneManager::LoadSceneAsync("Scenes/Extra", eng::LoadSceneMode::Additive);
    EXPECT_FALSE(add->isDone());
    Frames(1);
    EXPECT_TRUE(add->isDone());
    EXPECT_NE(engine->Find("Gone"), nullptr);
    EXPECT_NE(engine->Find("ExtraThing"), nullptr);

    // A single load clears out the objects of both earlier scenes, First and the additive Extra.
    // Keeper stays because its file marks it persistent.
    auto single = eng::SceneManager::LoadSceneAsync("Second", eng::LoadSceneMode::Single);
    Frames(1);
    EXPECT_TRUE(single->isDone());
    EXPECT_NE(engine->Find("Keeper"), nullptr);
    EXPECT_NE(engine->Find("Fresh"), nullptr);
    EXPECT_EQ(engine->Find("Gone"), nullptr);
    EXPECT_EQ(engine->Find("ExtraThing"), nullptr);

    auto unload = eng::SceneManager::UnloadSceneAsync("Second");
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine->Find("Fresh"), nullptr);
    EXPECT_NE(engine->Find("Keeper"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedByNameAndNeverCompletes) {
    auto op = eng::SceneManager::LoadSceneAsync("Stage_999", eng::LoadSceneMode::Additive);
    Frames(3);
    // A failed load leaves the operation undone, even after three frames where a good one needs
    // one. Code that waits for isDone can't take it as a sign of failure.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(eng::Log::Contains("Scene 'Stage_999' couldn't be loaded"));
}

}  // namespace

namespace {

// Overrides only LateUpdate: it must still pass Start first (so its LateUpdate runs), while
// the engine never calls the Update it leaves alone.
struct LateOnly : eng::Component {
    ENG_COMPONENT(LateOnly)
    int lates = 0;

protected:
    void LateUpdate() override { ++lates; }
};
// Overrides Update through a base of its own, which the engine must see.
struct UpdatingBase : eng::Component {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
struct InheritsUpdate : UpdatingBase {
    ENG_COMPONENT(InheritsUpdate)
};

TEST_F(LifecycleTest, OnlyTheHooksATypeOverridesAreCalledAndEveryComponentStartsOnce) {
    // FrameHooks gives a bit mask of the overridden frame hooks. Recorder also overrides Awake,
    // OnEnable and others, yet only its Start and Update bits are set.
    EXPECT_EQ(LateOnly{}.FrameHooks(), unsigned(eng::Component::kLateUpdate));
    EXPECT_EQ(InheritsUpdate{}.FrameHooks(), unsigned(eng::Component::kUpdate));
    EXPECT_EQ(Recorder{}.FrameHooks(), unsigned(eng::Component::kStart | eng::Component::kUpdate));

    auto* late = engine->CreateObject("late")->AddComponent<LateOnly>();
    auto* inherits = engine->CreateObject("inherits")->AddComponent<InheritsUpdate>();
    // One that waits, inactive, several frames before it may start.
    eng::SceneObject* waiting = engine->CreateObject("waiting");
    // Deactivated before the component is added, so even Awake is held back; on an active object
    // AddComponent would have run it at once.
    waiting->SetActive(false);
    auto* r = waiting->AddComponent<Recorder>();
    Frames(3);
    EXPECT_EQ(3, late->lates);
    EXPECT_EQ(3, inherits->updates);
    EXPECT_EQ(0, r->updates);
    EXPECT_TRUE(Journal().empty());

    Journal().clear();
    waiting->SetActive(true);
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    EXPECT_EQ(2, r->updates);

    // Disabled before it ever started, enabled later: it starts then, once.
    auto* late2 = engine->CreateObject("late2")->AddComponent<LateOnly>();
    late2->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(0, late2->lates);
    late2->SetEnabled(true);
    Frames(2);
    // Counts only the two frames since it was enabled, with the first of them already reaching
    // LateUpdate.
    EXPECT_EQ(2, late2->lates);

    // Destroyed components leave every list; the others run on.
    eng::Destroy(late->GetObject());
    Frames(2);
    // The calls to Frames add up to 3 + 2 + 2 + 2 + 2 = 11. The recorder missed the first three,
    // which leaves 8.
    EXPECT_EQ(11, inherits->updates);  // every frame of the test
    EXPECT_EQ(8, r->updates);          // from the frame it was activated in
}

}  // namespace

namespace {

// The answer is kept between changes; every kind of change must be seen at once.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAtOnce) {
    eng::SceneObject* top = engine->CreateObject("top");
    eng::SceneObject* middle = engine->CreateObject("middle", top);
    eng::SceneObject* leaf = engine->CreateObject("leaf", middle);
    eng::SceneObject* elsewhere = engine->CreateObject("elsewhere");
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // The leaf's own flag is never touched in this test. Its answer changes only through the
    // objects above it, here two levels up.
    top->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // Moving out from under an inactive object is enough to read active again, though top itself
    // is still off.
    leaf->SetParent(elsewhere);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    elsewhere->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    leaf->SetParent(nullptr);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(middle->ActiveInHierarchy());
    // A prefab object reads inactive although nobody has switched it off.
    EXPECT_FALSE(engine->CreatePrefabObject("template")->ActiveInHierarchy());
}

// GetComponent keeps its answers per type between changes: each component that comes or goes
// must be seen at once, for the type asked and for a base class of it, also past the few
// answers kept.
struct NeverAdded : eng::Component {
    ENG_COMPONENT(NeverAdded)
};

TEST_F(LifecycleTest, GetComponentFollowsEveryComponentThatComesOrGoes) {
    eng::SceneObject* o = engine->CreateObject("o");
    auto ask = [&] {
        return std::vector<const void*>{o->GetComponent<Recorder>(), o->GetComponent<Killer>(),
                                        o->GetComponent<eng::Component>()};
    };
    EXPECT_EQ(ask(), (std::vector<const void*>{nullptr, nullptr, nullptr}));
    auto* killer = o->AddComponent<Killer>();
    EXPECT_EQ(ask(), (std::vector<const void*>{nullptr, killer, killer}));
    auto* recorder = o->AddComponent<Recorder>();
    EXPECT_EQ(ask(), (std::vector<const void*>{recorder, killer, killer}));
    eng::Destroy(killer);
    EXPECT_EQ(o->GetComponent<Killer>(), killer) << "a destroyed component stays until the end of the frame";
    Frames(1);
    EXPECT_EQ(ask(), (std::vector<const void*>{recorder, nullptr, recorder}));
    // More types than answers kept.
    EXPECT_EQ(o->GetComponent<NeverAdded>(), nullptr);
    EXPECT_EQ(ask(), (std::vector<const void*>{recorder, nullptr, recorder}));
    auto* added = o->AddComponent<NeverAdded>();
    EXPECT_EQ(o->GetComponent<NeverAdded>(), added);
}

// A component may say its Update has nothing to do for a while: it is passed by until it says
// otherwise, then updated again in its place among the others (and its LateUpdate never stops).
struct Dozer : eng::Component {
    ENG_COMPONENT(Dozer)
    std::string label;
    void Idle(bool idle) { SetUpdateIdle(idle); }
    void Update() override { test::Journal().push_back(label + ".Update"); }
    void LateUpdate() override { test::Journal().push_back(label + ".LateUpdate"); }
};

TEST_F(LifecycleTest, AnIdleUpdateIsPassedByAndResumesInItsPlace) {
    std::vector<Dozer*> d;
    for (const char* label : {"a", "b", "c"}) {
        d.push_back(engine->CreateObject(label)->AddComponent<Dozer>());
        d.back()->label = label;
    }
    d[1]->Idle(true);
    Frames(1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    Journal().clear();
    d[1]->Idle(false);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                                   "c.LateUpdate"}));
}

// The start pass goes through the components in the order they were registered; one that an
// earlier Start makes ready starts in the same pass when it comes later in that order, and in
// the next frame's pass when the pass has already gone by it.
struct Waker : eng::Component {
    ENG_COMPONENT(Waker)
    std::vector<eng::SceneObject*> wakes;
    void Start() override {
        test::Journal().push_back("waker.Start");
        for (eng::SceneObject* o : wakes) o->SetActive(true);
    }
};

TEST_F(LifecycleTest, OneMadeReadyByAStartStartsInThatPassOnlyWhenItComesLater) {
    eng::SceneObject* before = engine->CreateObject("before");
    before->SetActive(false);
    before->AddComponent<Recorder>()->label = "before";
    auto* waker = engine->CreateObject("waker")->AddComponent<Waker>();
    eng::SceneObject* after = engine->CreateObject("after");
    after->SetActive(false);
    after->AddComponent<Recorder>()->label = "after";
    waker->wakes = {before, after};
    auto starts = [] {
        std::vector<std::string> out;
        for (const std::string& line : Journal())
            if (line.ends_with(".Start")) out.push_back(line);
        Journal().clear();
        return out;
    };
    Journal().clear();
    Frames(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"waker.Start", "after.Start"}));
    Frames(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"before.Start"}));
    Frames(2);
    EXPECT_EQ(starts(), std::vector<std::string>{});
}

// FindObjectsOfType keeps its answers between changes too: every change of which objects there
// are, which components they have and which show must be seen at once, in the scan's order.
TEST_F(LifecycleTest, FindObjectsOfTypeFollowsEveryObjectAndComponentThatComesGoesOrHides) {
    auto find = [&](bool includeInactive = false) {
        std::vector<std::string> names;
        for (Recorder* r : engine->FindObjectsOfType<Recorder>(includeInactive))
            names.push_back(r->GetObject()->Name());
        return names;
    };
    using Names = std::vector<std::string>;
    eng::SceneObject* a = engine->CreateObject("a");
    eng::SceneObject* b = engine->CreateObject("b");
    EXPECT_EQ(find(), Names{});
    a->AddComponent<Recorder>();
    EXPECT_EQ(find(), Names{"a"});
    auto* onB = b->AddComponent<Recorder>();
    EXPECT_EQ(find(), (Names{"a", "b"}));
    eng::SceneObject* c = engine->CreateObject("c", b);
    c->AddComponent<Recorder>();
    EXPECT_EQ(find(), (Names{"a", "b", "c"}));
    b->SetActive(false);
    EXPECT_EQ(find(), Names{"a"});
    EXPECT_EQ(find(true), (Names{"a", "b", "c"})) << "asked with the inactive ones, apart";
    c->SetParent(a);
    EXPECT_EQ(find(), (Names{"a", "c"}));
    b->SetActive(true);
    eng::Destroy(onB);
    Frames(1);
    EXPECT_EQ(find(), (Names{"a", "c"}));
    eng::Destroy(a);
    Frames(1);
    EXPECT_EQ(find(), Names{}) << "an object destroyed takes its children";
    EXPECT_EQ(engine->FindObjectsOfType<eng::Component>().size(), 0u);
    b->AddComponent<Killer>();
    EXPECT_EQ(engine->FindObjectsOfType<eng::Component>().size(), 1u) << "a base class asked for";
}

}  // namespace
