// The pause of a run: the button shows only while a run is on; the card holds the train, the
// level's tweens and the idle hint's count, and Resume goes on from where they stood; Home ends
// the run and sets the level up afresh; Escape and a lost focus pause too, and Escape outside a
// run still sends the app to the background.
#include <fstream>
#include <sstream>

#include "engine/base/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/RunPause.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PauseTrigger.h"
#include "game/ui/SettingSwitch.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

class PauseTest : public test::ScreenTest {
protected:
    Tovric::PausePanel& Card() { return *Ui().pausePanel; }
    eng::Button& PauseButton() { return *engine->FindObjectOfType<Tovric::PauseTrigger>()->pauseBtn; }
    Tovric::PlayerController& Controller() { return *Tovric::PlayerController::mInstance; }
    glm::vec3 Head() { return Controller().mTrainHead->GetTransform().Position(); }
    // A run under way: started, and the train given a second to get going.
    void StartRun() {
        Boot();
        Ui().homePanel->startBtn->OnClick().Invoke();
        SendTrainOn();
        Frames(10);
    }
    // The first level's train runs up to its first junction and waits there: whichever way
    // leads on, it goes.
    void SendTrainOn() {
        for (int frame = 0; frame < 120 && !Controller().mPlayerTrainDelegete->IsWaitingAtJunction(); ++frame)
            Frames(1);
        for (int direction = 1; direction <= 4 && !Controller().PlayerTrain().IsActive; ++direction)
            Controller().TryToTrun(direction);
    }
    void PressEscape() {
        auto& input = eng::InputSystem::Current();
        input.Push(eng::InputEvent::KeyDown(eng::Key::Escape));
        Frames(1);
        input.Push(eng::InputEvent::KeyUp(eng::Key::Escape));
    }
    std::string Analytics() const {
        std::ifstream in(dataDir + "/" + eng::AnalyticsFile::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PauseTest, TheButtonShowsOnlyDuringARunAndTheCardHoldsTheTrainTheLevelsTweensAndTheIdleCount) {
    Boot();
    Frames(1);
    EXPECT_FALSE(Shown(&PauseButton())) << "not on the home screen";
    Ui().homePanel->startBtn->OnClick().Invoke();
    SendTrainOn();
    Frames(2);
    ASSERT_TRUE(Shown(&PauseButton()));
    // A tween of the level, half-way, and the idle count under way.
    eng::SceneObject* marker = engine->CreateObject("Marker", Controller().GetObject());
    eng::Tween::Move(marker, marker->GetTransform().Position() + glm::vec3(0, 10, 0), 1.0f).SetTarget(marker);
    Tovric::GuiderManager::Require().Listen(true);
    Seconds(0.5f);
    const glm::vec3 lastFrame = Head();
    Frames(1);
    const float step = glm::distance(Head(), lastFrame);
    ASSERT_GT(step, 0.0f) << "the train is running when the player pauses";

    Tap(eng::Ref<eng::Button>(&PauseButton()));
    Frames(1);
    ASSERT_TRUE(Shown(Ui().pausePanel));
    EXPECT_TRUE(Tovric::RunPause::IsPaused());
    EXPECT_FALSE(Shown(&PauseButton())) << "the card covers it";
    const glm::vec3 head = Head(), mark = marker->GetTransform().Position();
    const float idle = Tovric::GuiderManager::Require().noOperateTime;
    Seconds(6);  // longer than the idle hint's wait
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(marker->GetTransform().Position(), mark);
    EXPECT_EQ(Tovric::GuiderManager::Require().noOperateTime, idle);
    EXPECT_FALSE(Shown(Ui().guiderPanel));
    EXPECT_TRUE(Battle().isGaming) << "still the same run";

    Tap(Card().resumeBtn);
    EXPECT_FALSE(Shown(Ui().pausePanel));
    EXPECT_FALSE(Tovric::RunPause::IsPaused());
    Frames(1);
    // One frame on from where it stood: the train a frame's way further, the tween too.
    EXPECT_NEAR(glm::distance(Head(), head), step, 0.2f * step);
    const float moved = marker->GetTransform().Position().y - mark.y;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 1.0f) << "the tween went on from half-way, it did not jump to its end";
    EXPECT_GT(Tovric::GuiderManager::Require().noOperateTime, idle);
}

TEST_F(PauseTest, HomeFromTheCardEndsTheRunAndSetsTheLevelUpAgainUnderTheHomeScreen) {
    StartRun();
    const int stage = Table().mStageNo;
    Card().PauseRun();
    ASSERT_TRUE(Shown(Ui().pausePanel));
    const Tovric::PlayerController* before = &Controller();
    Tap(Card().homeBtn);
    EXPECT_FALSE(Battle().isGaming);
    for (int frame = 0; frame < 600 && !HomeShown(); ++frame) Frames(1);
    ASSERT_TRUE(HomeShown());
    EXPECT_NE(&Controller(), before) << "a fresh level";
    EXPECT_FALSE(Tovric::RunPause::IsPaused());
    EXPECT_EQ(Table().mStageNo, stage) << "the same level";
    EXPECT_EQ(Battle().GetCurrentScore(), 0);
    EXPECT_NE(Analytics().find("\"event\":\"restart\""), std::string::npos) << "reported as a retry is";
    EXPECT_FALSE(Shown(&PauseButton()));
}

TEST_F(PauseTest, EscapePausesAndResumesARunAndOutsideARunSendsTheAppToTheBackground) {
    int background = 0;
    eng::Application::SetBackgroundHandler([&] { ++background; });
    StartRun();
    PressEscape();
    Frames(1);
    EXPECT_TRUE(Shown(Ui().pausePanel));
    EXPECT_TRUE(Tovric::RunPause::IsPaused());
    PressEscape();
    Frames(1);
    EXPECT_FALSE(Shown(Ui().pausePanel));
    EXPECT_FALSE(Tovric::RunPause::IsPaused());
    EXPECT_EQ(background, 0);

    Battle().Fail();  // the run is over: the fail panel is up
    PressEscape();
    Frames(1);
    EXPECT_FALSE(Shown(Ui().pausePanel));
    EXPECT_EQ(background, 1);
    eng::Application::SetBackgroundHandler(nullptr);
}

TEST_F(PauseTest, LosingTheFocusDuringARunLeavesThePauseCardToComeBackTo) {
    Boot();
    eng::Application::FocusChanged(false);
    EXPECT_FALSE(Shown(Ui().pausePanel)) << "no run to pause on the home screen";
    Ui().homePanel->startBtn->OnClick().Invoke();
    Frames(1);
    eng::Application::FocusChanged(false);
    EXPECT_TRUE(Shown(Ui().pausePanel));
    EXPECT_TRUE(Tovric::RunPause::IsPaused());
    eng::Application::FocusChanged(true);
    Frames(2);
    EXPECT_TRUE(Shown(Ui().pausePanel)) << "the player resumes, not the window";
}

TEST_F(PauseTest, TheCardsSwitchesAreTheSettingsOwn) {
    StartRun();
    Card().PauseRun();
    Tovric::SettingSwitch* music = nullptr;
    for (auto* s : engine->FindObjectsOfType<Tovric::SettingSwitch>())
        if (s->mSetting == "Music") music = s;
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(Shown(music->mOnBtn));
    Tap(music->mOnBtn);
    EXPECT_FALSE(Tovric::AudioManager::Require().mBGMAudio->IsPlaying());
    EXPECT_TRUE(Shown(music->mOffBtn));
    EXPECT_FALSE(Data().BoolData("Setting", "Music"));
    Ui().settingPanel->Open();
    EXPECT_TRUE(Shown(Ui().settingPanel->bgmOffBtn)) << "the settings show the same value";
}

}  // namespace
