// The sounds and vibrations of a run's big moments, as the sound device and the vibration
// motor are asked for them: the crash at the head car with the fail panel's sound after it and
// the music dipped under both, the win, a gold stage's start, a chest box opened; each
// vibration only while the Vibration setting is on; and the debug lines that name them.
#include "engine/base/Application.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/ui/TreasureBoxUI.h"
#include "tests/game/BootedGame.h"
#include "tests/support/RecordingAudio.h"

namespace {

class SoundMomentsTest : public test::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        played = test::RecordAudio();
        eng::Application::SetVibrateHandler([this](int) { ++pulses; });
    }
    void TearDown() override {
        eng::Application::SetVibrateHandler(nullptr);
        BootedGame::TearDown();
    }
    void Boot() {
        BootedGame::Boot();
        HoldLevel();
        Table().mResurrectionPageRate = 99;
    }
    Tovric::PlayerController& Controller() { return *Tovric::PlayerController::mInstance; }
    void Crash() {
        Ui().homePanel->startBtn->OnClick().Invoke();
        Tovric::TrainNodeWeagon* w = Controller().mTrainWeagons.at(11).Get();
        w->ShowWeagon();
        w->OnTriggerEnter(Controller().mTrainHead->GetObject()->GetComponentInChildren<eng::Collider>());
    }
    void SetShake(bool on) { Data().AddData("Setting.Shake", on ? "1" : "0", ""); }
    static eng::AudioSource& Music() { return *Tovric::AudioManager::Require().mBGMAudio; }

    std::shared_ptr<test::Played> played;
    int pulses = 0;
};

TEST_F(SoundMomentsTest, ACrashSoundsAtTheHeadThenTheFailPanelsSoundWithTheMusicDippedAndOneVibration) {
    Boot();
    const float level = Music().Volume();
    Crash();
    const int crash = played->FirstStart("audio/crash.wav"), fail = played->FirstStart("audio/fail.wav");
    ASSERT_GE(crash, 0);
    ASSERT_GT(fail, crash) << "the fail panel opens after the crash";
    EXPECT_TRUE(Shown(Ui().failPanel));
    // The source of the crash stands where the head car is.
    const glm::vec3 head = Controller().mTrainHead->GetTransform().Position();
    bool atHead = false;
    for (const auto& s : Tovric::AudioManager::Require().mAudioList)
        atHead = atHead || (s->mAudioSource->Clip().Path() == "audio/crash.wav" &&
                            glm::distance(s->GetTransform().Position(), head) < 1e-3f);
    EXPECT_TRUE(atHead);
    EXPECT_NEAR(Music().Volume(), level * Tovric::AudioManager::kDuckGain, 1e-4);
    EXPECT_TRUE(Music().IsPlaying()) << "dipped, never stopped";
    EXPECT_EQ(pulses, 0) << "at the end of the frame";
    Frames(1);
    EXPECT_EQ(pulses, 1);
    // Back to its level once the fail sound (the longer) is over and the release has run.
    Seconds(0.91f + Tovric::AudioManager::kDuckReleaseSeconds + 0.1f);
    EXPECT_FLOAT_EQ(Music().Volume(), level);
}

TEST_F(SoundMomentsTest, AWinVibratesWithTheFinishAndAGoldStagesRunStartsWithItsFanfare) {
    Boot();
    Ui().homePanel->startBtn->OnClick().Invoke();
    EXPECT_EQ(played->Starts("audio/gold_stage_start.wav"), 0) << "a normal stage has no fanfare";
    Controller().OnWin();
    Frames(1);
    EXPECT_EQ(played->Starts("audio/level_finish.wav"), 1);
    EXPECT_EQ(pulses, 1);

    Battle().SetIsGaming(false);
    Table().mStageType = Tovric::BattleStageType::Gold;
    Ui().homePanel->startBtn->OnClick().Invoke();
    EXPECT_EQ(played->Starts("audio/gold_stage_start.wav"), 1);
}

TEST_F(SoundMomentsTest, EachChestBoxOpenedUnlocksWithAVibrationAndNoneWithVibrationOff) {
    Boot();
    Data().RefreshKey(3);
    Ui().treasureChestPanel->Open();
    const auto& boxes = Ui().treasureChestPanel->boxes;
    ASSERT_GE(boxes.size(), 3u);
    boxes[0]->OnClick();
    boxes[1]->OnClick();
    Frames(1);
    EXPECT_EQ(played->Starts("audio/unlock.wav"), 2);
    EXPECT_EQ(pulses, 2);

    SetShake(false);
    boxes[2]->OnClick();
    Frames(1);
    EXPECT_EQ(played->Starts("audio/unlock.wav"), 3) << "the sound has its own switch";
    EXPECT_EQ(pulses, 2);
}

TEST_F(SoundMomentsTest, WithVibrationOffNeitherTheCrashNorTheWinVibrates) {
    Boot();
    SetShake(false);
    Crash();
    Controller().OnWin();
    Frames(2);
    EXPECT_EQ(played->Starts("audio/crash.wav"), 1);
    EXPECT_EQ(pulses, 0);
}

TEST_F(SoundMomentsTest, TheDebugLinesNameEachEffectsKindAndEachVibrationAskedFor) {
    eng::Log::SetDebugCategories("audio,haptics");
    eng::Application::SetVibrateHandler(nullptr);  // as headless runs are: no motor
    Boot();
    Crash();
    Frames(1);
    eng::Log::SetDebugCategories("");
    EXPECT_TRUE(Logged("effect Crash audio/crash.wav"));
    EXPECT_TRUE(Logged("effect Fail audio/fail.wav"));
    EXPECT_TRUE(Logged("vibration of 400 ms asked for; no vibration device"));
}

}  // namespace
