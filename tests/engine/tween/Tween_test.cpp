/*
 * Checks the easing curves against their formulas, then plays single tweens frame by frame to see
 * where they start, where they land and what ends them early. A tween can end by reaching its
 * time, by a kill through its id, by the loss of its target or by a setter that throws, and only
 * the first of these is expected to call OnComplete. The tests reckon with frames of 1/60 s and
 * run well past the point where a tween that should be dead would have shown itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/CaseName.h"

namespace {

using test::TweenTest;

// One point on a curve: at the fraction t of a tween's time, the eased fraction should be
// expected.
struct EaseCase {
    const char* name;
    eng::Ease ease;
    float t;
    float expected;
};

// Needs no engine, since EaseAt is called directly with a curve and a time.
class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, FollowTheirFormula) {
    EXPECT_NEAR(eng::EaseAt(GetParam().ease, GetParam().t), GetParam().expected, 1e-5);
}

// The expected values are worked out by hand. OutCirc at 0.1 is sqrt(1 - 0.9 * 0.9), and OutQuad
// at 0.2 is 1 - 0.8 * 0.8 = 0.36. OutQuad at 1.5 would fall back to 1 - 0.5 * 0.5 = 0.75 without a
// clamp, so the expected 1 shows that time past the end is held there. googletest builds test
// names from these cases, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurves,
    ::testing::Values(EaseCase{"LinearAtAQuarter", eng::Ease::Linear, 0.25f, 0.25f},
                      EaseCase{"InCircHalfway", eng::Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
                      EaseCase{"InCircNearTheEnd", eng::Ease::InCirc, 0.9f, 1 - std::sqrt(1 - 0.81f)},
                      EaseCase{"OutCircHalfway", eng::Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
                      EaseCase{"OutCircNearTheStart", eng::Ease::OutCirc, 0.1f, std::sqrt(1 - 0.81f)},
                      EaseCase{"OutQuadHalfway", eng::Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"OutQuadNearTheStart", eng::Ease::OutQuad, 0.2f, 0.36f},
                      EaseCase{"InCircAtTheEnd", eng::Ease::InCirc, 1, 1},
                      EaseCase{"OutCircAtTheStart", eng::Ease::OutCirc, 0, 0},
                      EaseCase{"OutQuadPastTheEndStaysAtOne", eng::Ease::OutQuad, 1.5f, 1}),
    test::ByName);

TEST_F(TweenTest, FloatTweenUsesOutQuadByDefaultAndLandsOnItsEnd) {
    float value = 0;
    bool done = false;
    eng::Tween::To(0.2f, 0.99f, 1, [&](float v) { value = v; }).OnComplete([&] { done = true; });
    Frames(30);
    // Halfway, OutQuad has covered 0.75 of the way, giving 0.7925; a linear tween would stand at
    // 0.595.
    EXPECT_NEAR(value, 0.2f + 0.79f * 0.75f, 1e-4);
    EXPECT_FALSE(done);
    Frames(30);
    // Exact on purpose: the last frame has to deliver the end value itself, not a sum that rounds
    // close to it.
    EXPECT_EQ(value, 0.99f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, GetterIsReadWhenTheTweenStarts) {
    float value = 3;
    eng::Tween::To([&] { return value; }, 4, 0.5f, [&](float v) { value = v; })
        .SetDelay(0.5f)
        .SetEase(eng::Ease::Linear);
    value = 2;  // changes before the delay ends are where it starts from
    // After 0.75 s the tween is 0.25 s into its 0.5 s, so halfway from 2 to 4 is 3. Had the getter
    // been read when the tween was made, the value would be 3.5.
    Frames(45);
    EXPECT_NEAR(value, 3, 1e-4);
}

TEST_F(TweenTest, KillByIdLeavesTheValueWhereItWas) {
    float percent = 0;
    bool completed = false;
    eng::Tween::To(0, 10, 1, [&](float v) { percent = v; }).SetId("loading_percent_target").OnComplete([&] {
        completed = true;
    });
    bool watchdogFired = false;
    auto watchdog = eng::Sequence::Create();
    watchdog.SetId("BattleResultPanel_OnClickContinue");
    watchdog.AppendInterval(5);
    watchdog.AppendCallback([&] { watchdogFired = true; });
    Frames(30);
    const float reached = percent;
    // Makes sure the kill below hits a tween in mid-flight; otherwise an unchanged value would
    // prove nothing.
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 10);

    // Kill returns how many it stopped and takes the id of a sequence as well as that of a tween.
    // Once the id is gone it returns 0, as checked further down.
    EXPECT_EQ(eng::Tween::Kill("loading_percent_target"), 1);
    EXPECT_EQ(eng::Tween::Kill("BattleResultPanel_OnClickContinue"), 1);
    EXPECT_FALSE(eng::Tween::IsTweening("loading_percent_target"));
    // Runs for over 6.6 s, past both the 1 s tween and the 5 s watchdog, so either would have
    // finished if it were still alive.
    Frames(400);
    EXPECT_EQ(percent, reached);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(watchdogFired);
    EXPECT_FALSE(watchdog.IsActive());
    EXPECT_EQ(eng::Tween::Kill("loading_percent_target"), 0);

    // The next step of a progress bar starts from where the killed one stopped.
    At(431, [&] { eng::Tween::To(percent, 20, 1, [&](float v) { percent = v; }).SetId("loading_percent_target"); });
    // 430 frames have run so far, so this is frame 431, in which the step above makes the tween.
    // That frame shows only the start value, hence no change yet.
    Frames(1);
    EXPECT_EQ(percent, reached);
    EXPECT_TRUE(eng::Tween::IsTweening("loading_percent_target"));
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    auto* coin = eng::CreateObject("Coin");
    auto* panel = eng::CreateObject("Panel");
    int setterCalls = 0;
    bool completed = false;
    // Move is tied to the object it moves, while a plain To knows no object and has to be given
    // one through SetTarget, here a component.
    auto move = eng::Tween::Move(coin, {0, 10, 0}, 1).OnComplete([&] { completed = true; });
    auto bound =
        eng::Tween::To(0, 1, 1, [&](float) { ++setterCalls; }).SetTarget(panel->AddComponent<test::FrameScript>());
    Frames(10);
    eng::Destroy(coin);
    eng::Destroy(panel);
    Frames(1);  // both still exist in the frame of the call
    const int callsBeforeGone = setterCalls;
    // With the 11 frames before, this passes the 60 frames both tweens would have needed, so a
    // survivor would have completed or called its setter again.
    Frames(80);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(setterCalls, callsBeforeGone);
    EXPECT_EQ(eng::Tween::PlayingCount(), 0u);
    EXPECT_FALSE(eng::Log::Contains("Exception"));
}

TEST_F(TweenTest, SequenceGoesOnWhenOnePartsTargetIsDestroyed) {
    // A coin that is destroyed when it lands must not take the rest of the timeline with it.
    auto* coin = eng::CreateObject("Coin");
    bool nextLevel = false;
    auto seq = eng::Sequence::Create();
    // The part destroys its own target on completion, so the sequence is left holding a part whose
    // object is gone while 1 s of it is still to come. The callback is due at 1.5 s, frame 90.
    seq.Append(eng::Tween::Move(coin, {0, 1, 0}, 0.5f).OnComplete([coin] { eng::Destroy(coin); }));
    seq.AppendInterval(1);
    seq.AppendCallback([&] { nextLevel = true; });
    Frames(95);
    EXPECT_TRUE(nextLevel);
}

TEST_F(TweenTest, ThrowingSetterIsReportedOnceAndStopsItsTween) {
    auto t = eng::Tween::To(0, 1, 1, [](float) { throw std::runtime_error("bar is gone"); }).SetId("bar");
    // A tween that went on after the exception would throw, and be logged, in each of these
    // frames.
    Frames(20);
    EXPECT_FALSE(t.IsActive());
    int reports = 0;
    for (const auto& line : eng::Log::Lines()) reports += line.text.find("bar is gone") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Collecting a pickup starts its tween from the trigger pass, possibly the first tween of the game.
class StartsTweenOnEnter : public eng::Component {
    ENG_COMPONENT(StartsTweenOnEnter)
public:
    float value = -1;
    void OnTriggerEnter(eng::Collider*) override {
        // The setter writes to this component, so the tween is tied to it and stops if the
        // component is destroyed.
        eng::Tween::To(0, 1, 0.1f, [this](float v) { value = v; }).SetTarget(this);
    }
};

TEST_F(TweenTest, TweenStartedFromATriggerCallbackPlaysInThatFrame) {
    auto* piece = eng::CreateObject("Piece");
    piece->AddComponent<eng::SphereCollider>()->isTrigger = true;
    auto* listener = piece->AddComponent<StartsTweenOnEnter>();
    eng::CreateObject("Head")->AddComponent<eng::SphereCollider>();
    // No tween has been made yet, so the system that plays them does not exist. It has to come
    // into being during the trigger pass and still play in that same frame.
    ASSERT_EQ(engine->FindSystem<eng::TweenSystem>(), nullptr);
    Frames(1);
    EXPECT_EQ(listener->value, 0.0f);
    // The first frame showed the start at 0; six more make 0.1 s.
    Frames(6);
    EXPECT_EQ(listener->value, 1.0f);
}

}  // namespace
