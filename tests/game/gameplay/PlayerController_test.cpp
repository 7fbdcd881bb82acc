/*
 * Plays a train up to a junction and checks how keys, swipes and crashes steer or stop it, and how
 * the camera follows. Input is pushed into the shared input system and takes effect when the next
 * frame runs. The controller passes its speed to the track and turns the train while the steering
 * waits at the junction, and the branch key of the head's follower tells which way it went. The
 * train and its cars exist only after a first frame, so tests that touch them run one before
 * anything else.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SwipeDetector.h"
#include "tests/game/LogCount.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace {

using eng::InputEvent;
using eng::Key;

class PlayerControllerTest : public test::LevelTest {
protected:
    void Press(std::initializer_list<Key> keys) {
        // All keys go down before the frame runs, so the controller sees them together and has to
        // choose. The releases get a frame of their own, which leaves no key held.
        for (Key k : keys) eng::InputSystem::Current().Push(InputEvent::KeyDown(k));
        Frames(1);
        for (Key k : keys) eng::InputSystem::Current().Push(InputEvent::KeyUp(k));
        Frames(1);
    }
};

TEST_F(PlayerControllerTest, TheTrainRunsAtTheControllersSpeedAndWaitsAtTheJunction) {
    // The head has 10 units to go from z 30 to the junction at 40, about half a second at 20 units
    // a second, well inside the default limit of 600 frames.
    Frames(2);
    EXPECT_EQ(20, track->mTrainClassSpeed);
    RunUntilStopped();
    ASSERT_FALSE(PlayerTrain().IsActive);
    EXPECT_TRUE(steering->IsWaitingAtJunction());
    EXPECT_NEAR(kJunctionZ, Head()->GetTransform().Position().z, 0.5f);
}

TEST_F(PlayerControllerTest, KeysDownInOneFrameTurnOnceTheFirstInTheOrderADWSWithArrowsAsLetters) {
    struct Case {
        std::initializer_list<Key> keys;
        int branch;
        const char* name;
    };
    for (const Case& c :
         {Case{{Key::W, Key::A}, 2, "Left"}, Case{{Key::S, Key::D}, 3, "Right"}, Case{{Key::S, Key::W}, 4, "Up"},
          Case{{Key::UpArrow, Key::LeftArrow}, 2, "Left"}, Case{{Key::DownArrow, Key::RightArrow}, 3, "Right"},
          Case{{Key::DownArrow, Key::W}, 4, "Up"}, Case{{Key::UpArrow, Key::D}, 3, "Right"}}) {
        SCOPED_TRACE(c.name);
        // A turned train does not go back, so every case gets a new level. The order is reversed
        // because the framework has already run SetUp before the first case and runs TearDown
        // after the last.
        TearDown();
        SetUp();
        RunUntilStopped();
        ASSERT_TRUE(steering->IsWaitingAtJunction());
        Press(c.keys);
        EXPECT_TRUE(PlayerTrain().IsActive);
        EXPECT_EQ(c.branch, HeadFollower()._BranchKey);
        // The bare prefix matches a turn in any direction, so one match here and one with the name
        // below mean that the losing key was not tried as well.
        EXPECT_EQ(1, test::LogCount("try to trun :"));
        EXPECT_EQ(1, test::LogCount(std::string("try to trun :") + c.name));
    }
}

TEST_F(PlayerControllerTest, ASwipeWiredToTheControllerTurnsTheTrain) {
    // Wired by name, as the level's scene file wires them.
    auto* detector = engine->CreateObject("Swipes")->AddComponent<eng::SwipeDetector>();
    const std::pair<eng::SwipeDirection, const char*> wiring[] = {{eng::SwipeDirection::Left, "TryToTrunLeft"},
                                                                  {eng::SwipeDirection::Right, "TryToTrunRight"},
                                                                  {eng::SwipeDirection::Up, "TryToTrunUp"},
                                                                  {eng::SwipeDirection::Down, "TryToTrunDown"}};
    for (const auto& [direction, method] : wiring) {
        eng::PersistentCall call;
        call.target = controller->GetObject();
        call.method = method;
        detector->OnSwipe(direction).calls.push_back(call);
    }
    RunUntilStopped();
    eng::InputSystem& in = eng::InputSystem::Current();
    // The pointer goes 300 across and only 10 up or down, which makes it a swipe to the right.
    // With all directions wired, a misread one would show as another branch.
    in.Push(InputEvent::MouseDown(0, {100, 400}));
    Frames(1);
    in.Push(InputEvent::MouseMove({400, 410}));
    in.Push(InputEvent::MouseUp(0, {400, 410}));
    Frames(1);
    EXPECT_TRUE(PlayerTrain().IsActive);
    EXPECT_EQ(3, HeadFollower()._BranchKey);
}

TEST_F(PlayerControllerTest, TheCameraFollowsTheHeadInZButNeverBelowItsLowerBound) {
    controller->mCameraMoveSupport = true;
    controller->mCameraMoveMinZ = -5;
    Frames(1);
    // The checks need an offset between about -45 and -35: 30 plus it must lie below -5, and 40
    // plus it above. The camera's start at -12 behind a head at 30 gives -42, so the bound holds
    // first and the camera moves off it later.
    const float offset = controller->mOffsetZ;
    const glm::vec3 start = camera->GetTransform().Position();
    // The head starts 30 units up the lead-in: head + offset is below the bound.
    ASSERT_LT(Head()->GetTransform().Position().z + offset, -5.0f);
    EXPECT_EQ(-5.0f, start.z);
    RunUntilStopped();
    Frames(1);
    const glm::vec3 now = camera->GetTransform().Position();
    EXPECT_NEAR(Head()->GetTransform().Position().z + offset, now.z, 1e-4f);
    EXPECT_GT(now.z, -5.0f);
    EXPECT_EQ(start.x, now.x);
    EXPECT_EQ(start.y, now.y);
}

TEST_F(PlayerControllerTest, WithoutCameraSupportTheCameraStaysPut) {
    const glm::vec3 start = camera->GetTransform().Position();
    RunUntilStopped();
    EXPECT_EQ(start, camera->GetTransform().Position());
}

TEST_F(PlayerControllerTest, OnlyTheHeadRunningIntoAShownWagonFromTheTwelfthOnCrashes) {
    Frames(1);
    controller->mTrainSpeed = 0;  // the train stays where it is; cars are moved by hand
    // Indices count from zero, so 10 is the eleventh wagon and 11 the twelfth, one on each side of
    // the limit. With 61 followers and a car on every fourth, 14 is the last wagon.
    for (int index : {0, 5, 10, 11, 14}) {
        for (bool shown : {true, false}) {
            SCOPED_TRACE(testing::Message() << "wagon " << index << (shown ? " shown" : " hidden"));
            Tovric::TrainNodeWeagon* w = WagonCar(index);
            // A crash in an earlier case leaves the train inactive and the explosion playing. Both
            // are reset, or the next case would read them as its own crash.
            PlayerTrain().IsActive = true;
            Head()->ContinueGame();
            if (shown) w->ShowWeagon();
            // Onto the head, then away again for the next case.
            w->GetTransform().SetPosition(Head()->GetTransform().Position());
            Frames(1);
            const bool crashed = !PlayerTrain().IsActive;
            EXPECT_EQ(shown && index > 10, crashed);
            EXPECT_EQ(crashed, Head()->mExplosionParticle->isPlaying());
            w->HideWeagon();
            // Cars are children of their followers, so a zero local position puts the wagon back
            // in its place in the train.
            w->GetTransform().SetLocalPosition(glm::vec3(0));
            Frames(1);
        }
    }
}

TEST_F(PlayerControllerTest, AContinueLeavesOnlyTheHeadShowingWithItsCrashEffectsOut) {
    Frames(1);
    // Wagons start hidden, so some are shown first to give the continue something to hide.
    for (int i = 0; i < 3; ++i) WagonCar(i)->ShowWeagon();
    controller->OnCrash();
    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_TRUE(Head()->mExplosionParticle->isPlaying());
    EXPECT_TRUE(Head()->mSmokeParticle->isPlaying());
    controller->ContinueGame();
    EXPECT_FALSE(Head()->mExplosionParticle->isPlaying());
    EXPECT_FALSE(Head()->mSmokeParticle->isPlaying());
    EXPECT_FALSE(PlayerTrain().IsActive);
    for (const auto& w : controller->mTrainWeagons) EXPECT_FALSE(w->mIsActive);
}

}  // namespace
