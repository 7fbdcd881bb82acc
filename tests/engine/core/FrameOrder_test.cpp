// The frame order itself, seen from a component that records every hook it gets, a routine,
// a tween, a trigger volume and a system marking the engine's own phases:
// input -> trigger pass -> Start -> Update -> routines -> tweens -> LateUpdate -> drawing ->
// end of frame (end-of-frame waits, destruction, scene operations).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Marks the phases that belong to the engine's systems rather than to components.
struct PhaseMarks : eng::System {
    void OnInput() override { Journal().push_back("input"); }
    void OnDraw() override { Journal().push_back("draw"); }
    void OnEndOfFrame() override { Journal().push_back("end of frame"); }
};

struct EveryHook : eng::Component {
    ENG_COMPONENT(EveryHook)
    bool destroyInUpdate = false;

    eng::Routine EachFrame() {
        for (;;) {
            co_await eng::NextFrame{};
            Journal().push_back("routine");
        }
    }
    eng::Routine AtEachEndOfFrame() {
        for (;;) {
            co_await eng::EndOfFrame{};
            Journal().push_back("end-of-frame wait");
            co_await eng::NextFrame{};
        }
    }

protected:
    void Awake() override { Journal().push_back("Awake"); }
    void OnEnable() override { Journal().push_back("OnEnable"); }
    void Start() override {
        Journal().push_back("Start");
        StartRoutine(EachFrame());
        StartRoutine(AtEachEndOfFrame());
        eng::Tween::To(0, 1, 100, [](float) { Journal().push_back("tween"); }).SetTarget(this);
    }
    void Update() override {
        Journal().push_back("Update");
        if (destroyInUpdate) eng::Destroy(GetObject());
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnDisable() override { Journal().push_back("OnDisable"); }
    void OnDestroy() override { Journal().push_back("OnDestroy"); }

public:
    void OnTriggerEnter(eng::Collider*) override { Journal().push_back("OnTriggerEnter"); }
};

class FrameOrderTest : public test::EngineTest {
protected:
    std::vector<std::string> Frame() {
        Journal().clear();
        Frames(1);
        return Journal();
    }
};

TEST_F(FrameOrderTest, EveryHookAndPhaseComesInItsPlace) {
    Journal().clear();
    engine->GetSystem<PhaseMarks>();
    auto* a = engine->CreateObject("a");
    auto* hooks = a->AddComponent<EveryHook>();
    a->AddComponent<eng::SphereCollider>()->isTrigger = true;
    engine->CreateObject("b")->AddComponent<eng::SphereCollider>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake", "OnEnable"})) << "at once, outside the frame";

    using V = std::vector<std::string>;
    // The first frame: the new overlap is reported before Start; a routine started in Start
    // waits for the next frame, the tween and the end-of-frame wait begin in this one.
    EXPECT_EQ(Frame(), (V{"input", "OnTriggerEnter", "Start", "Update", "tween", "LateUpdate", "draw",
                          "end-of-frame wait", "end of frame"}));
    // Every later frame, with the routine in its place between Update and the tweens.
    const V steady{"input", "Update", "routine", "tween", "LateUpdate", "draw", "end-of-frame wait", "end of frame"};
    EXPECT_EQ(Frame(), steady);
    EXPECT_EQ(Frame(), steady);
    // Destroying takes effect at the end of the frame: after drawing and the end-of-frame
    // waits, before the systems' end of frame; nothing of it runs in the next frame.
    hooks->destroyInUpdate = true;
    EXPECT_EQ(Frame(), (V{"input", "Update", "routine", "tween", "LateUpdate", "draw", "end-of-frame wait", "OnDisable",
                          "OnDestroy", "end of frame"}));
    EXPECT_EQ(Frame(), (V{"input", "draw", "end of frame"}));
}

}  // namespace
