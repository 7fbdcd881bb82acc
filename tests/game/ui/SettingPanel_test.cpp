// The settings panel: the three switches, what they save and play, the stored sound setting in
// force from the first frame of a start, and quitting.
#include "game/ui/SettingPanel.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/base/Application.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "tests/game/ui/ScreenTest.h"
#include "tests/support/RecordingAudio.h"

namespace {

// Drives the settings panel by its buttons over a booted game and compares what each tap leaves in
// four places: the buttons shown, the settings file on disk, the audio sources, and the recorded
// log of starts and volumes. The recorder is installed in SetUp, ahead of any Boot, so sounds of
// the very first frames are logged too. A test about an earlier run's save must write it with
// SaveSettings before Boot, since the stored values take effect while the game starts.
class SettingPanelTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        played = test::RecordAudio();
    }
    void Boot() {
        ScreenTest::Boot();
        HoldLevel();
    }
    Tovric::SettingPanel& Panel() { return *Ui().settingPanel; }
    // Hides the base class's Tap, which calls the button directly and would click a hidden one as
    // well. The assertion ends only this helper, so after a failure the test itself runs on
    // without the click.
    static void Tap(const eng::Ref<eng::Button>& button) {
        ASSERT_TRUE(Shown(button)) << button->GetObject()->Name() << " is hidden";
        ScreenTest::Tap(button);
    }
    // A settings file as an earlier run would have left it.
    // Without `music` it is a file from before the Music switch.
    void SaveSettings(const std::string& sound, const std::string& shake, const std::string& music = "") {
        auto group = std::make_shared<Tovric::DataItem>("Setting", "", "");
        group->mItemList.push_back(std::make_shared<Tovric::DataItem>("Sound", sound, ""));
        group->mItemList.push_back(std::make_shared<Tovric::DataItem>("Shake", shake, ""));
        // An empty `music` leaves the key out altogether, which is a different case from a stored
        // "0": no key plays the music, "0" keeps it off.
        if (!music.empty()) group->mItemList.push_back(std::make_shared<Tovric::DataItem>("Music", music, ""));
        // This runs before Boot, so the folder is made here; one that already exists is no error.
        std::filesystem::create_directories(dataDir + "/Save");
        Tovric::DataManager::SaveDataItem(group, dataDir + "/Save/Settings.txt");
    }
    // A value as the settings file on disk holds it.
    std::string Saved(const std::string& name) const {
        // Read afresh from disk on each call, so a value changed only in memory does not pass. An
        // absent key gives "<missing>", which can equal neither "0" nor "1".
        auto group = Tovric::DataManager::LoadDataItemFullPath("Setting", dataDir + "/Save/Settings.txt");
        auto item = Tovric::DataManager::GetDataItemInList(name, group);
        return item ? item->mValue : "<missing>";
    }
    // One volume for each source in mAudioList. The music has its own source, mBGMAudio, and is
    // checked apart from these.
    static std::vector<float> EffectVolumes() {
        std::vector<float> v;
        for (const auto& s : Tovric::AudioManager::Require().mAudioList) v.push_back(s->mAudioSource->Volume());
        return v;
    }
    // Counts from the start of the run, so tests take a baseline first and compare the difference.
    int Clicks() const { return played->Starts("audio/button_click.wav"); }
    static eng::AudioSource& Music() { return *Tovric::AudioManager::Require().mBGMAudio; }

    std::shared_ptr<test::Played> played;
};

TEST_F(SettingPanelTest, SoundOffSilencesTheEffectsSavesZeroAndPlaysNoClickAndOnClicksThenTurnsUp) {
    Boot();
    Ui().homePanel->OnClickSetting();
    ASSERT_TRUE(Shown(Panel().musicOnBtn));
    EXPECT_FALSE(Shown(Panel().musicOffBtn));
    EXPECT_TRUE(Panel().mAnimator->IsTriggerSet("show"));
    // Taken once the panel is open, so a click from opening it is not blamed on the switch.
    const int clicks = Clicks();
    const float music = Tovric::AudioManager::Require().mBGMAudio->Volume();

    Tap(Panel().musicOnBtn);
    EXPECT_EQ(Clicks(), clicks) << "turning sound off is silent";
    for (float v : EffectVolumes()) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(Saved("Sound"), "0");
    EXPECT_FALSE(Shown(Panel().musicOnBtn));
    EXPECT_TRUE(Shown(Panel().musicOffBtn));

    // Emptied so that the front of the log is the first thing this tap causes.
    played->log.clear();
    Tap(Panel().musicOffBtn);
    ASSERT_EQ(Clicks(), clicks + 1);
    // The click starts while the effects are still silent, and the volume comes up after it.
    ASSERT_FALSE(played->log.empty());
    // Were the volume raised before the click, a volume line would come first and the click would
    // be recorded as starting at 1.
    EXPECT_EQ(played->log.front(), "start audio/button_click.wav 0.000000");
    EXPECT_NE(std::find(played->log.begin(), played->log.end(), "volume 1.000000"), played->log.end());
    for (float v : EffectVolumes()) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Saved("Sound"), "1");
    EXPECT_TRUE(Shown(Panel().musicOnBtn));

    // The music keeps its own volume throughout.
    EXPECT_EQ(Tovric::AudioManager::Require().mBGMAudio->Volume(), music);
}

TEST_F(SettingPanelTest, VibrationOffIsSilentAndOnClicksAndVibratesAgain) {
    int pulses = 0;
    // Set before Boot, so a pulse during the start would be counted as well and break the zero
    // expected below.
    eng::Application::SetVibrateHandler([&pulses](int) { ++pulses; });
    Boot();
    Ui().homePanel->OnClickSetting();
    const int clicks = Clicks();
    Tap(Panel().shakeOnBtn);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(Saved("Shake"), "0");
    Tovric::AudioManager::Require().SetVibrate();
    // A frame passes before the count is read, so a pulse sent out on the next frame is not
    // missed.
    Frames(1);
    EXPECT_EQ(pulses, 0);

    Tap(Panel().shakeOffBtn);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Saved("Shake"), "1");
    EXPECT_TRUE(Shown(Panel().shakeOnBtn));
    EXPECT_FALSE(Shown(Panel().shakeOffBtn));
    Tovric::AudioManager::Require().SetVibrate();
    Frames(1);
    EXPECT_EQ(pulses, 1);
    // The handler holds a reference to the local `pulses`, so it must be gone before the test
    // returns.
    eng::Application::SetVibrateHandler(nullptr);
}

TEST_F(SettingPanelTest, ATapThatWouldNotChangeASettingDoesNothing) {
    Boot();
    const int clicks = Clicks();
    const auto file = dataDir + "/Save/Settings.txt";
    // Booting has already written this file. With it removed, its existence afterwards can only
    // mean that one of the two calls saved.
    std::filesystem::remove(file);
    // A fresh folder has both switches on, so asking for on changes nothing.
    Panel().ToggleSound(true, false);
    Panel().ToggleShake(true, false);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was saved";
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(SettingPanelTest, TheFirstActivationRewritesBothValuesAndReadsAnyNonZeroNumberAsOn) {
    // 0.5 tells a test for non-zero from a cut to a whole number: cut, it would be 0 and read as
    // off; here it counts as on and is written back as "1".
    SaveSettings("0.5", "0");
    Boot();
    // The panel was never opened: its Init ran with the main UI's scene.
    EXPECT_FALSE(Shown(&Panel()));
    EXPECT_EQ(Saved("Sound"), "1");
    EXPECT_EQ(Saved("Shake"), "0");
    Ui().homePanel->OnClickSetting();
    EXPECT_TRUE(Shown(Panel().musicOnBtn));
    EXPECT_TRUE(Shown(Panel().shakeOffBtn));
    EXPECT_FALSE(Shown(Panel().shakeOnBtn));
    // On means full volume: the stored 0.5 is a switch position, not a level to play at.
    for (float v : EffectVolumes()) EXPECT_EQ(v, 1.0f);
}

TEST_F(SettingPanelTest, ASavedSoundOffIsInForceBeforeTheFirstSoundOfANewStart) {
    SaveSettings("0", "1");
    Boot();
    EXPECT_FALSE(Shown(&Panel()));
    for (float v : EffectVolumes()) EXPECT_EQ(v, 0.0f);
    // The first sound of the run: the start button's click.
    Ui().homePanel->startBtn->OnClick().Invoke();
    // Makes sure that an effect did start, so the loop below has something to judge.
    ASSERT_GE(Clicks(), 1);
    std::set<std::string> effects;
    for (const auto& msg : Tovric::AudioClipDictionary::Require().audioClipMsgs) effects.insert(msg.mClip.Path());
    for (const auto& [clip, volume] : played->starts) {
        // Only the dictionary's clips must be silent. Other starts, such as the music loop, do not
        // obey the sound switch and keep their volume.
        if (effects.count(clip)) {
            EXPECT_EQ(volume, 0.0f) << clip << " was heard";
        }
    }
}

TEST_F(SettingPanelTest, MusicOffStopsOnlyTheMusicAndOnPlaysItsLoopAgain) {
    Boot();
    ASSERT_TRUE(Music().IsPlaying());
    Ui().homePanel->OnClickSetting();
    ASSERT_TRUE(Shown(Panel().bgmOnBtn));
    const int clicks = Clicks();
    Tap(Panel().bgmOnBtn);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Clicks(), clicks) << "turning the music off is silent";
    EXPECT_EQ(Saved("Music"), "0");
    EXPECT_EQ(Saved("Sound"), "1") << "the effects keep their own switch";
    for (float v : EffectVolumes()) EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(Shown(Panel().bgmOffBtn));
    Seconds(9);  // past the loop's length: nothing starts it again by itself
    EXPECT_FALSE(Music().IsPlaying());

    // Counted again just before the tap: one more start shows the loop begins anew rather than
    // being resumed or started twice.
    const int loops = played->Starts("audio/music_loop.wav");
    Tap(Panel().bgmOffBtn);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(played->Starts("audio/music_loop.wav"), loops + 1);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Saved("Music"), "1");
    EXPECT_TRUE(Music().Loop());
}

TEST_F(SettingPanelTest, ASavedMusicOffIsInForceFromTheFirstFrame) {
    SaveSettings("1", "1", "0");
    Boot();
    Seconds(1);
    // Checking only IsPlaying would also pass if the music began and was then stopped; the count
    // of starts rules that out.
    EXPECT_EQ(played->Starts("audio/music_loop.wav"), 0) << "not a note of it";
    EXPECT_FALSE(Music().IsPlaying());
    Ui().homePanel->OnClickSetting();
    EXPECT_TRUE(Shown(Panel().bgmOffBtn));
    EXPECT_FALSE(Shown(Panel().bgmOnBtn));
}

TEST_F(SettingPanelTest, ASaveFromBeforeTheMusicSwitchPlaysMusicAndGainsTheKey) {
    // Sound is stored as off so that adding the missing Music key can be seen to leave the other
    // values alone.
    SaveSettings("0", "1");
    Boot();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Saved("Music"), "1") << "the panel's first activation wrote it";
    EXPECT_EQ(Saved("Sound"), "0");
}

TEST_F(SettingPanelTest, QuitReportsGameOverAsksTheEngineToQuitAndLeavesTheSavesReadable) {
    Boot();
    Ui().homePanel->OnClickSetting();
    // Checked first, so the request found after the tap is the tap's own.
    EXPECT_FALSE(engine->QuitRequested());
    // The quit button is wired to QuitGame in the scene.
    eng::SceneObject* quit = engine->Find("QuitButton");
    ASSERT_NE(quit, nullptr);
    Tap(quit->GetComponent<eng::Button>());
    EXPECT_TRUE(engine->QuitRequested());
    // No frame is stepped between the tap and this read, so the event has to be on disk by the
    // time the click returns.
    std::ifstream in(dataDir + "/" + eng::AnalyticsFile::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"event\":\"game_over\""), std::string::npos) << text.str();
    for (const char* file : {"AccountJson.txt", "Battle.txt", "Money.txt", "Settings.txt"})
        EXPECT_NO_THROW(Tovric::DataManager::LoadDataItemFullPath("", dataDir + "/Save/" + file)) << file;
}

}  // namespace
