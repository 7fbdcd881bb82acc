// The pool of sound sources: reuse, growth, release after the clip's length, volumes, vibration.
#include "game/audio/AudioManager.h"

#include <string>

#include "engine/base/Application.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/persistence/DataManager.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::AudioManager;
using Tovric::AudioObject;
using Tovric::AudioType;

// Each test drives a manager built by hand: SetUp makes a root object with two pooled sources and
// one music source beneath it, and loads two clips. A test then calls PlayAudio and reads the pool
// straight from mAudioList, where mIsInUse marks a source as taken. Clips only run out while
// Frames advances the engine, so sounds played with no frame between them compete for the sources.
class AudioManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::SceneObject* root = engine->CreateObject("AudioManager");
        std::vector<eng::Ref<AudioObject>> pool;
        for (int i = 0; i < 2; ++i) {
            eng::SceneObject* o = engine->CreateObject("AudioObject", root);
            // Inactive is the resting state of a pooled source: the release test expects the
            // object to be inactive again once its clip is over.
            o->SetActive(false);
            auto* source = o->AddComponent<AudioObject>();
            // The sound component sits on the same object as its AudioObject. The growth test
            // relies on this when it checks that a copy plays on its own source and not on the one
            // it was copied from.
            source->mAudioSource = o->AddComponent<eng::AudioSource>();
            pool.push_back(source);
        }
        // The music source hangs under the same root but stays out of the pool list, so the volume
        // test can tell the two kinds apart.
        eng::SceneObject* music = engine->CreateObject("BGM", root);
        audio = root->AddComponent<AudioManager>();
        audio->mAudioList = pool;
        audio->mBGMAudio = music->AddComponent<eng::AudioSource>();
        click = eng::AudioClip::Load("audio/button_click.wav");
        fanfare = eng::AudioClip::Load("audio/level_finish.wav");
    }
    int Busy() const {
        int n = 0;
        for (const auto& s : audio->mAudioList) n += s->mIsInUse;
        return n;
    }

    AudioManager* audio = nullptr;
    eng::AudioClip click, fanfare;
};

// No frame runs between the first three plays, so neither click can end early: two fill the pool
// and the third has to grow it.
TEST_F(AudioManagerTest, PoolGrowsOnlyWhenEverySourceIsBusy) {
    audio->PlayAudio(click, {1, 0, 0});
    audio->PlayAudio(click, {2, 0, 0});
    ASSERT_EQ(audio->mAudioList.size(), 2u);
    EXPECT_NE(audio->mAudioList[0].Get(), audio->mAudioList[1].Get());
    EXPECT_EQ(Busy(), 2);
    EXPECT_EQ(audio->mAudioList[1]->GetTransform().Position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(audio->mAudioList[1]->mAudioSource->IsPlaying());

    audio->PlayAudio(fanfare, {3, 0, 0});
    ASSERT_EQ(audio->mAudioList.size(), 3u);
    AudioObject* grown = audio->mAudioList[2].Get();
    EXPECT_EQ(grown->GetObject()->Parent(), audio->GetObject());
    EXPECT_EQ(grown->mAudioSource->Clip(), fanfare);
    EXPECT_EQ(grown->mAudioSource->GetObject(), grown->GetObject()) << "the copy plays on its own source";

    // Once the clicks are over their sources are taken again before the pool grows.
    Frames(10);
    // Ten frames are a sixth of a second, enough for the clicks but not the fanfare. Two new
    // clicks therefore refill the two free sources, and three busy sources in a pool of three show
    // that the fanfare was not cut off.
    audio->PlayAudio(click, {});
    audio->PlayAudio(click, {});
    EXPECT_EQ(audio->mAudioList.size(), 3u);
    EXPECT_EQ(Busy(), 3);
}

TEST_F(AudioManagerTest, SourceIsFreeInTheFirstFrameAfterItsClipsLength) {
    audio->PlayAudio(fanfare, {});
    AudioObject& source = *audio->mAudioList[0];
    const double start = engine->RunningTime();
    // The frame limit keeps a source that is never released from hanging the test; the checks
    // after the loop then fail instead.
    while (source.mIsInUse && engine->FrameCount() < 1000) {
        // Checked before each frame while the source is still taken, so it may overrun the clip by
        // one frame, with half a frame to spare for rounding.
        EXPECT_LT(engine->RunningTime() - start, fanfare.Length() + 1.5 / 60);
        Frames(1);
    }
    EXPECT_GE(engine->RunningTime() - start, fanfare.Length() - 1e-4);
    EXPECT_FALSE(source.GetObject()->ActiveSelf());
    EXPECT_FALSE(source.mAudioSource->IsPlaying());
}

// Covers a sound type with no entry in the dictionary and a default-made clip. Neither may take a
// source or grow the pool.
TEST_F(AudioManagerTest, NoClipPlaysNothing) {
    auto* dictionary = engine->CreateObject("Dictionary")->AddComponent<Tovric::AudioClipDictionary>();
    dictionary->audioClipMsgs.push_back({AudioType::ButtonClick, click});
    EXPECT_EQ(dictionary->GetAudioClip(AudioType::ButtonClick), click);
    audio->PlayAudio(dictionary->GetAudioClip(AudioType::GoldStageStart), {});
    audio->PlayAudio(eng::AudioClip{}, {}, 5);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(audio->mAudioList.size(), 2u);
}

TEST_F(AudioManagerTest, EffectVolumeReachesEveryPooledSourceAndLaterCopiesButNotTheMusic) {
    // The music volume is set first, so an effect volume that wrongly reached the music would
    // overwrite the 0.7 and show up below.
    audio->SetMusicVolume(0.7f);
    audio->SetEffectVolume(0);
    for (const auto& s : audio->mAudioList) EXPECT_EQ(s->mAudioSource->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->mBGMAudio->Volume(), 0.7f);
    // Three plays in one frame outnumber the two sources, so the last entry of the list is a copy
    // made after the volume was set.
    for (int i = 0; i < 3; ++i) audio->PlayAudio(click, {});
    EXPECT_EQ(audio->mAudioList.back()->mAudioSource->Volume(), 0.0f) << "a grown pool stays silent";
}

TEST_F(AudioManagerTest, VibrationFollowsTheShakeSetting) {
    auto* data = engine->CreateObject("DataManager")->AddComponent<Tovric::DataManager>();
    int pulses = 0;
    eng::Application::SetVibrateHandler([&](int) { ++pulses; });
    data->AddData("Setting.Shake", "0", "");
    audio->SetVibrate();
    // The pulse comes at the end of a frame, so one must pass before a count of zero means
    // anything.
    Frames(1);
    EXPECT_EQ(pulses, 0);
    data->AddData("Setting.Shake", "1", "");
    audio->SetVibrate();
    EXPECT_EQ(pulses, 0) << "at the end of the frame";
    Frames(1);
    EXPECT_EQ(pulses, 1);
    // The handler holds a reference to the local counter and must be removed before that goes
    // away. The checks above are all EXPECTs, which do not leave the test early, so this line is
    // reached.
    eng::Application::SetVibrateHandler(nullptr);
}

}  // namespace
