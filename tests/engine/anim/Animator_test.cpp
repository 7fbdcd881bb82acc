/*
 * Steps an Animator frame by frame and checks the states it enters, the callbacks its state
 * behaviours get and the poses its built-in clips give. The state tests build one object from
 * scene JSON through Load, set triggers or bools, advance with Frames and read the state name; a
 * behaviour that records its callbacks shows their order and timing. Malformed machines go through
 * the same Load and must fail with a precise message. The clip tests add an Animator in code, with
 * no fields loaded, and watch the object's transform.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

using nlohmann::json;

// Keeps each callback with the normalized time and the frame it came at. The label is filled from
// JSON through Visit, so a test can see that a behaviour's fields are loaded and copied.
class RecordingBehaviour : public eng::StateMachineBehaviour {
    ENG_STATE_BEHAVIOUR(RecordingBehaviour)
public:
    struct Call {
        std::string what;
        float normalizedTime;
        long frame;
    };
    std::vector<Call> calls;
    std::string label;
    eng::Animator* seenAnimator = nullptr;

    void Visit(eng::FieldVisitor& v) override { v.Field("label", label); }
    void OnStateEnter(eng::Animator& a, const eng::AnimatorStateInfo& s) override { Add("enter", a, s); }
    void OnStateUpdate(eng::Animator& a, const eng::AnimatorStateInfo& s) override { Add("update", a, s); }
    void OnStateExit(eng::Animator& a, const eng::AnimatorStateInfo& s) override { Add("exit", a, s); }

private:
    void Add(const char* what, eng::Animator& a, const eng::AnimatorStateInfo& s) {
        seenAnimator = &a;
        // Holds because countdown is the one state in kCountdown that lists this behaviour; a
        // machine that attached it to another state would fail here.
        EXPECT_TRUE(s.IsName("countdown"));
        calls.push_back({what, s.normalizedTime, eng::Time::FrameCount()});
    }
};

class AnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before Load: scene data names a behaviour by its type, and an unknown type
        // makes the load fail.
        eng::StateBehaviourRegistry::Add<RecordingBehaviour>();
    }
    // Loads one object with an Animator whose fields are `fields`.
    eng::Animator* Load(const json& fields) {
        // The id 1 here and the path passed below are what BadAnimatorFile looks for in the error
        // message, so they change together.
        const json doc = {
            {"objects", json::array({{{"id", 1},
                                      {"name", "Panel"},
                                      {"components", json::array({{{"type", "Animator"}, {"fields", fields}}})}}})}};
        auto roots = eng::SceneLoader::Load(doc, "scenes/Panel.json", engine->CreateScene("Panel", ""));
        return roots.at(0)->GetComponent<eng::Animator>();
    }
};

// The fail trigger leads to countdown from whichever state is current. After 0.5 s, or 30 frames,
// next leads back to Idle, which loops and is left only by the trigger.
const json kCountdown = json::parse(R"({
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "loop": true},
        {"name": "countdown", "length": 0.5, "next": "Idle",
         "behaviours": [{"type": "RecordingBehaviour", "fields": {"label": "offer"}}]}],
    "anyState": [{"trigger": "fail", "to": "countdown"}]
})");

TEST_F(AnimatorTest, StateBehaviourGetsEnterRisingUpdatesReachingOneAndExit) {
    eng::Animator* animator = Load(kCountdown);
    auto* rec = animator->GetBehaviour<RecordingBehaviour>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->label, "offer");
    // Two frames in Idle first, so the trigger is taken in frame 3, the frame expected of the
    // enter call.
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("fail");
    // The exit is due in frame 33; running on to frame 42 lets the count below also show that no
    // call follows it.
    Frames(40);

    ASSERT_GE(rec->calls.size(), 3u);
    EXPECT_EQ(rec->seenAnimator, animator);
    EXPECT_EQ(rec->calls.front().what, "enter");
    EXPECT_EQ(rec->calls.front().frame, 3);
    EXPECT_EQ(rec->calls.back().what, "exit");
    // Half a second at 60 frames per second: updates at 0, 1/30, ..., 30/30, then the exit.
    ASSERT_EQ(rec->calls.size(), 33u);
    // Call 0 is the enter and call 32 the exit, so calls 1 to 31 are updates: call 16 must be at
    // 15/30 = 0.5. The first update, at 0, falls in the enter's own frame, which is why 31 updates
    // span only 30 frames of time.
    for (size_t i = 1; i + 1 < rec->calls.size(); ++i) {
        EXPECT_EQ(rec->calls[i].what, "update");
        EXPECT_NEAR(rec->calls[i].normalizedTime, float(i - 1) / 30, 1e-5);
    }
    // Exact, where the loop allows 1e-5: a behaviour that waits for the normalized time to reach 1
    // must get an update there before its exit.
    EXPECT_EQ(rec->calls[rec->calls.size() - 2].normalizedTime, 1.0f);
    EXPECT_EQ(rec->calls.back().frame, 3 + 30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Taking the transition uses the trigger up. Were it still set, the machine would leave Idle
    // for countdown again.
    EXPECT_FALSE(animator->IsTriggerSet("fail"));
}

// Only the copy is triggered, so a state, trigger or behaviour shared between the two would show
// up as a change in the original.
TEST_F(AnimatorTest, CopyHasItsOwnMachineAndBehaviours) {
    eng::Animator* original = Load(kCountdown);
    auto* copy = eng::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* mine = copy->GetBehaviour<RecordingBehaviour>();
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, original->GetBehaviour<RecordingBehaviour>());
    EXPECT_EQ(mine->label, "offer");
    copy->SetTrigger("fail");
    Frames(1);
    EXPECT_EQ(copy->CurrentStateName(), "countdown");
    EXPECT_EQ(original->CurrentStateName(), "Idle");
    EXPECT_TRUE(original->GetBehaviour<RecordingBehaviour>()->calls.empty());
}

TEST_F(AnimatorTest, TriggersAndBoolsDriveTransitions) {
    // With no defaultState the machine starts in the first state listed, which step 0 checks.
    eng::Animator* a = Load(json::parse(R"({
        "states": [
            {"name": "A", "transitions": [{"trigger": "go", "to": "B"}]},
            {"name": "B", "transitions": [{"bool": "gold", "to": "C"}]},
            {"name": "C", "loop": true}],
        "anyState": [{"trigger": "reset", "to": "A"}]
    })"));
    struct Step {
        std::function<void(eng::Animator*)> act;
        const char* state;
    };
    const std::vector<Step> steps = {
        {[](auto*) {}, "A"},
        {[](auto* animator) {
             // Both calls fall between two frames, and transitions are taken during a frame, so
             // the trigger is gone before it can move the machine.
             animator->SetTrigger("go");
             animator->ResetTrigger("go");
         },
         "A"},
        {[](auto* animator) { animator->SetTrigger("go"); }, "B"},
        {[](auto* animator) { animator->SetBool("gold", false); }, "B"},
        {[](auto* animator) { animator->SetBool("gold", true); }, "C"},
        {[](auto* animator) { animator->SetTrigger("go"); }, "C"},  // no way from C on "go": it stays set
        {[](auto* animator) { animator->SetTrigger("reset"); }, "A"},
        {[](auto*) {}, "B"},  // one transition a frame: the waiting "go" is used now
        {[](auto*) {}, "C"},  // and the bool still holds
    };
    // One frame per step, so that each transition is seen alone: in steps 6 to 8 the reset, the
    // waiting "go" and the bool move the machine to A, B and C in turn.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(a);
        Frames(1);
        EXPECT_EQ(a->CurrentStateName(), steps[i].state) << "step " << i;
    }
    // Step 7 used up the "go" set in step 5; a bool keeps its value after a transition has been
    // taken on it.
    EXPECT_FALSE(a->IsTriggerSet("go"));
    EXPECT_TRUE(a->GetBool("gold"));
}

struct BadMachine {
    const char* name;
    const char* fields;
    const char* field;  // what the error names
};

class BadAnimatorFile : public AnimatorTest, public ::testing::WithParamInterface<BadMachine> {};

TEST_P(BadAnimatorFile, FailsNamingFileObjectAndField) {
    try {
        Load(json::parse(GetParam().fields));
        // Reached only when nothing was thrown. An exception other than SceneError leaves the try
        // block and fails the test as well.
        FAIL() << "loaded";
    } catch (const eng::SceneError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("scenes/Panel.json"), std::string::npos) << m;
        EXPECT_NE(m.find("object 1"), std::string::npos) << m;
        // The quotes make the match exact: an error on 'states[0].behaviours[0].type' would not
        // pass for one on 'states'.
        EXPECT_NE(m.find(std::string("field '") + GetParam().field + "'"), std::string::npos) << m;
    }
}

// An unknown behaviour type is reported by its full indexed path, while a fault in how the states
// refer to each other is reported on the top-level field that holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimatorFile,
    ::testing::Values(
        BadMachine{"UnknownBehaviour", R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
                   "states[0].behaviours[0].type"},
        BadMachine{"UnknownTarget", R"({"states": [{"name": "A", "transitions": [{"trigger": "t", "to": "Z"}]}]})",
                   "states"},
        BadMachine{"UnknownNext", R"({"states": [{"name": "A", "next": "Z"}]})", "states"},
        BadMachine{"TransitionWithoutCondition", R"({"states": [{"name": "A"}], "anyState": [{"to": "A"}]})",
                   "anyState"},
        BadMachine{"UnknownDefault", R"({"defaultState": "Z", "states": [{"name": "A"}]})", "defaultState"},
        BadMachine{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states"}),
    test::ByName);

// ---- built-in motions ------------------------------------------------------------------------

struct ClipCase {
    // Also the name of the state the trigger leads to, and of the test case.
    const char* trigger;
    // Absolute, after the trigger's own frame. The object rests at scale 2, so win begins at rest
    // and the show clips begin at zero.
    glm::vec3 firstScale;
    glm::vec3 firstOffset;
    // A multiple of the rest scale: 1.05 asks the x scale to reach 2.1.
    float peakScale;  // at least
    float peakRise;   // at least
};

class BuiltInClips : public AnimatorTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(BuiltInClips, MoveTheObjectAndPutItBack) {
    auto* panel = eng::CreateObject("Panel");
    // Neither the origin nor, below, a scale of 1, so a clip that put back default values instead
    // of the object's own pose would fail.
    const glm::vec3 rest(1, 2, 3);
    panel->GetTransform().SetLocalPosition(rest);
    panel->GetTransform().SetLocalScale(glm::vec3(2));
    auto* a = panel->AddComponent<eng::Animator>();
    Frames(1);
    a->SetTrigger(GetParam().trigger);
    Frames(1);
    const eng::Transform& t = panel->GetTransform();
    EXPECT_EQ(a->CurrentStateName(), GetParam().trigger);
    EXPECT_NEAR(glm::length(t.LocalScale() - GetParam().firstScale), 0, 1e-4);
    EXPECT_NEAR(glm::length(t.LocalPosition() - rest - GetParam().firstOffset), 0, 1e-3);
    float peakScale = 0, peakRise = 0;
    int frames = 0;
    // The cap ends the loop for a clip that never returns to Idle; the check on the frame count
    // then fails instead of the test hanging.
    while (a->CurrentStateName() != "Idle" && frames < 120) {
        Frames(1);
        ++frames;
        peakScale = std::max(peakScale, t.LocalScale().x / 2);
        peakRise = std::max(peakRise, t.LocalPosition().y - rest.y);
    }
    EXPECT_LT(frames, 40) << "a clip is short";
    EXPECT_GE(peakScale, GetParam().peakScale);
    EXPECT_GE(peakRise, GetParam().peakRise);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2));
    EXPECT_NEAR(glm::length(t.LocalPosition() - rest), 0, 1e-4);
}

// The show clips must overshoot the rest scale by 5 percent and win must rise by 0.45; a peak of
// scale 1 or rise 0 asks for nothing beyond the rest pose.
INSTANTIATE_TEST_SUITE_P(Cases, BuiltInClips,
                         ::testing::Values(ClipCase{"show", glm::vec3(0), glm::vec3(0), 1.05f, 0},
                                           ClipCase{"showTR", glm::vec3(0), glm::vec3(270, 480, 0), 1.05f, 0},
                                           ClipCase{"win", glm::vec3(2), glm::vec3(0), 1, 0.45f}),
                         [](const auto& test) { return std::string(test.param.trigger); });

TEST_F(AnimatorTest, DeactivatingMidClipLeavesTheStateAndRestoresThePose) {
    eng::Animator* a = Load(kCountdown);
    eng::SceneObject* panel = a->GetObject();
    auto* rec = a->GetBehaviour<RecordingBehaviour>();
    a->SetTrigger("fail");
    Frames(5);
    // No frame runs before the checks, so the exit call has to come from within SetActive. Five
    // frames in, the 30-frame state is far from its own end.
    panel->SetActive(false);
    ASSERT_FALSE(rec->calls.empty());
    EXPECT_EQ(rec->calls.back().what, "exit");
    panel->SetActive(true);
    Frames(1);
    // Reactivating starts again from Idle; the interrupted countdown is not resumed.
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    auto* pop = eng::CreateObject("Pop")->AddComponent<eng::Animator>();
    pop->SetTrigger("show");
    Frames(3);
    // Makes sure the clip is still well short of full size, or the restored scale below would
    // prove nothing.
    ASSERT_LT(pop->GetTransform().LocalScale().x, 0.9f);
    pop->GetObject()->SetActive(false);
    EXPECT_EQ(pop->GetTransform().LocalScale(), glm::vec3(1));
}

}  // namespace
