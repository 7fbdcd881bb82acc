/*
 * Follows an audio source from its own state down to the calls that reach the device. A recording
 * backend replaces the real one and writes each request as a line of text, so a test can compare
 * the whole sequence, including voice numbers and order. Time moves only through Frames, which
 * makes the end of a clip exact to the frame. The later tests bring sources in from scene files
 * and by copying.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

// Records what the audio system asks of the device.
struct RecordingBackend : AudioBackend {
    // Not owned: the list belongs to the fixture, which lets tests read it after the backend has
    // been handed to the audio system.
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    void Start(int voice, const AudioClip& clip, float volume, bool loop) override {
        // The volume is cut to four characters, so 0.5 is recorded as "0.50" and not "0.500000".
        calls->push_back("start " + std::to_string(voice) + " " + clip.Path() + " " +
                         std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    void Stop(int voice) override { calls->push_back("stop " + std::to_string(voice)); }
    void SetVolume(int voice, float volume) override {
        calls->push_back("volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 4));
    }
};

// The fixture's clip lasts 0.4 s: 24 frames at 60 per second.
class AudioSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        UseTempAssets();
        WriteAsset("audio/beep.wav", ReadFile(test::SourceDir() + "/tests/engine/audio/fixtures/beep.wav"));
        // The backend must be in place before any source plays, or that start would be missing
        // from the list.
        AudioSystem::Current().SetBackend(std::make_unique<RecordingBackend>(&calls));
        source = CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load("audio/beep.wav"));
        Frames(1);
    }
    AudioSource* source = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfRunningTime) {
    source->Play();
    Frames(12);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-4);
    // 23 frames are about 0.383 s and 25 about 0.417 s, on either side of the clip's 0.4 s. Frame
    // 24 falls right on the end, where rounding could decide either way, so it is not checked.
    Frames(11);  // 23 frames in
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);  // 25 frames in
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 audio/beep.wav 1.00", "stop 1"}))
        << "the device hears that the clip ran out";
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWraps) {
    source->SetLoop(true);
    source->Play();
    Frames(30);  // 0.5 s
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s of running time less one round of 0.4 s leaves 0.1 s. Going round sends the device
    // nothing: the list below holds a single start, marked as looping.
    EXPECT_NEAR(source->PlaybackTime(), 0.1f, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 audio/beep.wav 1.00 loop", "stop 1"}));
}

// 20 and 20 frames are more than the clip's 24, so the source can still be playing only if the
// second Play began again from zero. The volumes are limited to the range 0 to 1: 1.7 becomes 1
// and -0.5 becomes 0.
TEST_F(AudioSourceTest, PlayAgainRestartsAndVolumeIsKeptWithinRange) {
    source->SetVolume(1.7f);
    source->Play();
    Frames(20);
    source->SetVolume(-0.5f);
    source->Play();
    Frames(20);
    EXPECT_TRUE(source->IsPlaying()) << "20 frames after the restart";
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    // The change of volume reaches voice 1 while it sounds. The restart then stops that voice and
    // starts a new one under the next number, so numbers are not reused here.
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 audio/beep.wav 1.00", "volume 1 0.00", "stop 1",
                                               "start 2 audio/beep.wav 0.00"}));
}

TEST_F(AudioSourceTest, DisablingHidingOrDestroyingStopsIt) {
    const std::function<void()> ways[] = {
        [&] { source->SetEnabled(false); },
        [&] { source->GetObject()->SetActive(false); },
        [&] { Destroy(source->GetObject()); },
    };
    for (const auto& stopIt : ways) {
        // Each way spoils its source by disabling, hiding or destroying it, so each round needs a
        // new one.
        source = CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load("audio/beep.wav"));
        source->Play();
        Frames(1);
        stopIt();
        Frames(1);
        // Asked of the audio system and not of the source, which may no longer exist after
        // Destroy.
        EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0u);
    }
}

TEST_F(AudioSourceTest, InactiveSourceWarnsInsteadOfPlaying) {
    source->GetObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Log::Contains("AudioSource on 'speaker' cannot play"));
    // The refusal happens before the device is involved: no start and no stop is recorded.
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioSourceTest, SceneFileSourceWithPlayOnAwakeAndCopies) {
    WriteAsset("scenes/Music.json", R"({"objects": [
      {"id": 1, "name": "Music", "components": [{"type": "AudioSource", "fields": {
        "mClip": {"asset": "audio/beep.wav"}, "mVolume": 0.5, "mLoop": true, "mPlayOnAwake": true}}]}
    ]})");
    SceneManager::LoadScene("scenes/Music.json", LoadSceneMode::Additive);
    auto* music = engine->Find("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Clip().Length(), 0.4f);
    // Copying the component gives a source with the same clip that plays on its own at once. It
    // gets voice 2 while voice 1 goes on, and both keep the volume of 0.5 and the loop from the
    // scene file.
    auto* copy = Instantiate(music);
    EXPECT_EQ(copy->Clip(), music->Clip());
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start 1 audio/beep.wav 0.50 loop", "start 2 audio/beep.wav 0.50 loop"}));
}

TEST_F(AudioSourceTest, SceneFileWithAMissingClipFailsNamingIt) {
    WriteAsset("scenes/Broken.json", R"({"objects": [
      {"id": 1, "components": [{"type": "AudioSource", "fields": {"mClip": {"asset": "audio/gone.wav"}}}]}]})");
    try {
        SceneManager::LoadScene("scenes/Broken.json");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The message must give both the place, down to the object's id and component, and the
        // asset that could not be found.
        const std::string msg = e.what();
        EXPECT_NE(msg.find("scene file 'scenes/Broken.json', object 1, component AudioSource"), std::string::npos)
            << msg;
        EXPECT_NE(msg.find("audio/gone.wav"), std::string::npos) << msg;
    }
}

}  // namespace
