// The first-crash lesson: only on a level whose train grows long enough to be run into, at the
// run's first junction, once in the game's life.
#include "game/ui/FirstCrashLesson.h"

#include "engine/base/Prefs.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

class FirstCrashLessonTest : public test::ScreenTest {
protected:
    Tovric::FirstCrashLesson& Lesson() { return *engine->FindObjectOfType<Tovric::FirstCrashLesson>(); }
    Tovric::PlayerController& Controller() { return *Tovric::PlayerController::mInstance; }
    bool Waiting() { return Controller().mPlayerTrainDelegete->IsWaitingAtJunction(); }
    // Frames until the train waits at a junction of the run.
    void UntilJunction() {
        for (int frame = 0; frame < 1200 && !Waiting(); ++frame) Frames(1);
        ASSERT_TRUE(Waiting());
        Frames(1);
    }
    // Whichever way leads on from the junction, the train goes.
    void GoOn() {
        for (int direction = 1; direction <= 4 && !Controller().PlayerTrain().IsActive; ++direction)
            Controller().TryToTrun(direction);
        Frames(2);
    }
    void StartRun() {
        Ui().homePanel->startBtn->OnClick().Invoke();
        GoOn();  // from the start junction
    }
};

TEST_F(FirstCrashLessonTest, AShortTrainsLevelHasNoLessonALongOnesShowsItAtTheFirstJunctionOnce) {
    Boot();
    ASSERT_FALSE(Tovric::FirstCrashLesson::CrashPossible()) << "the first level's train stays short";
    StartRun();
    UntilJunction();
    EXPECT_FALSE(Lesson().Showing());

    // The same level with a pass score that grows the train past the wagons the head cannot reach.
    Table().mPassScore = 1000;
    ASSERT_TRUE(Tovric::FirstCrashLesson::CrashPossible());
    Frames(1);
    EXPECT_TRUE(Lesson().Showing()) << "at the junction the train waits at";
    EXPECT_NE(eng::Prefs::GetString(Tovric::FirstCrashLesson::kSeenPref, ""), "1");
    GoOn();
    EXPECT_FALSE(Lesson().Showing());
    EXPECT_EQ(eng::Prefs::GetString(Tovric::FirstCrashLesson::kSeenPref, ""), "1") << "remembered as seen";
    UntilJunction();
    EXPECT_FALSE(Lesson().Showing()) << "once only";
}

}  // namespace
