/*
 * Plays tweens and sequences through frames of 1/60 s and checks in which frame each part starts,
 * ends or calls back. Times are turned into frame counts, so 0.1 s is six frames and a boundary
 * that slips by one frame fails a test. A tween made inside a frame through At shows its start
 * value in that frame and moves on from the next, while one made between frames has already
 * advanced 1/60 s after the first Frames(1). Setters and callbacks write to locals of the test,
 * which therefore have to outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using test::TweenTest;

// Gives the same number inside a callback and right after the Frames(1) that ran it, so both kinds
// of record below can be compared.
long Now() {
    return eng::Time::FrameCount();
}

TEST_F(TweenTest, SequenceIntervalsAndCallbacksFireInTheirFrameAtSixtyFps) {
    std::vector<long> calls;
    float value = -1;
    std::vector<std::pair<long, float>> values;
    // The handle made in here is gone when the lambda returns, yet the sequence plays on, so its
    // callbacks may capture only what lives in the test body.
    At(3, [&] {
        // A win celebration: 0.1 s, then one frame time per wagon.
        auto seq = eng::Sequence::Create();
        seq.Append(eng::Tween::To(0, 1, 0.1f, [&](float v) { value = v; }).SetEase(eng::Ease::Linear));
        seq.AppendCallback([&] { calls.push_back(Now()); });
        // An interval of exactly one frame is the hard case: if the summed floats rounded past a
        // frame boundary, a wagon's call would come in frame 11 instead of 10.
        const float frameTime = eng::Time::DeltaTime();
        for (int wagon = 0; wagon < 3; ++wagon) {
            seq.AppendInterval(frameTime);
            seq.AppendCallback([&] { calls.push_back(Now()); });
        }
        seq.AppendInterval(0.5f);
        seq.AppendCallback([&] { calls.push_back(Now()); });
    });
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The -1 set above means the setter has not run yet, so recording begins with the frame
        // that makes the tween.
        if (value >= 0) values.emplace_back(Now(), value);
    }
    // Made in frame 3: 0.1 s is six frames on, then one frame each, then thirty more.
    EXPECT_EQ(calls, (std::vector<long>{9, 10, 11, 12, 42}));
    ASSERT_GE(values.size(), 7u);
    EXPECT_EQ(values[0], (std::pair<long, float>{3, 0.0f})) << "the frame that makes a tween shows its start";
    EXPECT_LT(values[5].second, 1.0f);
    EXPECT_EQ(values[6], (std::pair<long, float>{9, 1.0f}));
    EXPECT_EQ(eng::Tween::PlayingCount(), 0u);
}

TEST_F(TweenTest, EndlessLoopRestartsFromTheStartValuesEveryCycle) {
    auto* pulse = eng::CreateObject("Pulse");
    // A looping pulse: down to 0.1 and back to 1, 0.2 s each way.
    auto seq = eng::Sequence::Create();
    seq.Append(eng::Tween::Scale(pulse, 0.1f, 0.2f).SetEase(eng::Ease::OutCirc));
    seq.Append(eng::Tween::Scale(pulse, 1, 0.2f).SetEase(eng::Ease::InCirc));
    // The loop count is set before the callback is appended, and the callback still belongs to the
    // cycle. One cycle is 0.2 s + 0.2 s, or 24 frames, so ten rounds below give ten calls.
    seq.SetLoops(-1);
    int cycles = 0;
    seq.AppendCallback([&] { ++cycles; });

    for (int loop = 0; loop < 10; ++loop) {
        Frames(12);
        EXPECT_FLOAT_EQ(pulse->GetTransform().LocalScale().x, 0.1f) << "loop " << loop;
        Frames(12);
        EXPECT_FLOAT_EQ(pulse->GetTransform().LocalScale().x, 1.0f) << "loop " << loop;
    }
    EXPECT_EQ(cycles, 10);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTest, FiniteLoopsCompleteOnceAfterTheLastLoop) {
    int completed = 0;
    float value = 0;
    auto t = eng::Tween::To(0, 1, 0.25f, [&](float v) { value = v; }).SetLoops(3).OnComplete([&] { ++completed; });
    // Three loops of 0.25 s end at 0.75 s, which is frame 45; after 44 frames the last loop is
    // still one frame short.
    Frames(44);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 1.0f);
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, PartsWaitForTheirStartAndDelayAndALostPartLetsTheRestPlay) {
    auto* coin = eng::CreateObject("Coin");
    float first = -1, delayed = -1;
    bool after = false;
    // 0.1 s, then a part held back 0.1 s more, then a move of a coin destroyed before its
    // turn, then a callback: the parts not yet reached must wait to the frame.
    auto seq = eng::Sequence::Create();
    // The timeline is 0 to 0.1 s for the first part, 0.1 to 0.2 s for the delay, 0.2 to 0.3 s for
    // the delayed part, 0.3 to 0.4 s for the move, and then the callback.
    seq.Append(eng::Tween::To(0, 1, 0.1f, [&](float v) { first = v; }).SetEase(eng::Ease::Linear));
    seq.Append(eng::Tween::To(0, 1, 0.1f, [&](float v) { delayed = v; }).SetEase(eng::Ease::Linear).SetDelay(0.1f));
    seq.Append(eng::Tween::Move(coin, {0, 1, 0}, 0.1f));
    seq.AppendCallback([&] { after = true; });
    Frames(3);
    eng::Destroy(coin);
    Frames(8);  // 0.183 s
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(delayed, -1.0f) << "a delayed part shows nothing before its delay is over";
    Frames(1);  // 0.2 s: the delay is over in this frame
    EXPECT_EQ(delayed, 0.0f);
    Frames(3);
    EXPECT_NEAR(delayed, 0.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(delayed, 1.0f);
    // This is 18 frames in, at 0.3 s, where the lost move would begin: losing its target does not
    // bring the callback forward into this frame.
    EXPECT_FALSE(after);
    Frames(6);  // 0.4 s: past the lost part's time
    EXPECT_TRUE(after);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, PickupHopMovesUpAndBackThenHidesThePiece) {
    auto* gold = eng::CreateObject("Gold");
    gold->GetTransform().SetPosition({2, 0, 7});
    const glm::vec3 home = gold->GetTransform().Position();
    auto seq = eng::Sequence::Create();
    seq.Append(eng::Tween::Move(gold, home + glm::vec3(0, 5, 0), 0.15f).SetEase(eng::Ease::OutCirc));
    seq.Append(eng::Tween::Move(gold, home, 0.15f).SetEase(eng::Ease::InCirc));
    seq.AppendCallback([gold] { gold->SetActive(false); });

    Frames(9);
    // Each way takes 0.15 s, or nine frames, and is compared exactly because a finished move has
    // to land on its end value. The second check also shows that the callback runs in the very
    // frame of the landing.
    EXPECT_EQ(gold->GetTransform().Position(), home + glm::vec3(0, 5, 0));
    EXPECT_TRUE(gold->ActiveSelf());
    Frames(9);
    EXPECT_EQ(gold->GetTransform().Position(), home);
    EXPECT_FALSE(gold->ActiveSelf());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTimelineGoesOn) {
    bool after = false;
    auto seq = eng::Sequence::Create();
    // The id is what the log line is searched for below.
    seq.SetId("flaky");
    seq.AppendCallback([] { throw std::runtime_error("no such coin"); });
    seq.AppendInterval(0.1f);
    seq.AppendCallback([&] { after = true; });
    Frames(10);
    EXPECT_TRUE(after);
    EXPECT_TRUE(eng::Log::Contains("tween 'flaky'"));
    EXPECT_TRUE(eng::Log::Contains("no such coin"));
}

TEST_F(TweenTest, TweenGivenToASequenceNoLongerPlaysOnItsOwn) {
    float value = 0;
    auto tween = eng::Tween::To(0, 1, 0.5f, [&](float v) { value = v; });
    auto seq = eng::Sequence::Create();
    seq.AppendInterval(1);
    seq.Append(tween);
    // Half a second is the tween's whole length, so it would stand at 1 by now if it still played
    // by itself. In the sequence it runs from 1 s to 1.5 s, which is frame 90.
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    Frames(60);
    EXPECT_EQ(value, 1.0f);
    // A tween can be given to one sequence only, even after that sequence has played to its end.
    EXPECT_THROW(eng::Sequence::Create().Append(tween), std::logic_error);
}

}  // namespace
