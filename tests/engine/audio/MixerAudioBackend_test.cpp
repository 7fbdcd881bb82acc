// SDL's audio behind the audio system, on SDL's dummy driver so that tests make no sound and
// need no sound card.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "tests/support/TestSupport.h"

namespace {

class MixerAudioBackendTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        UseTempAssets();
        WriteAsset("audio/beep.wav", eng::ReadFile(test::SourceDir() + "/tests/engine/audio/fixtures/beep.wav"));
        auto backend = std::make_unique<eng::MixerAudioBackend>();
        mixer = backend.get();
        eng::AudioSystem::Current().SetBackend(std::move(backend));
        source = engine->CreateObject("speaker")->AddComponent<eng::AudioSource>();
        source->SetClip(eng::AudioClip::Load("audio/beep.wav"));
    }
    void TearDown() override {
        engine.reset();  // closes the device with the audio system
        test::EngineTest::TearDown();
    }
    // With the device held by the caller: the beep started 0.3 s ago has about 0.1 s left in the
    // next 0.2 s of the mix.
    static void ExpectAboutATenthOfASecondLeft(eng::MixerAudioBackend& backend) {
        const int rate = 44100;
        std::vector<int16_t> out(rate / 5 * 2);  // 0.2 s
        backend.Mixer().Mix(out.data(), rate / 5);
        backend.LockDevice(false);
        int lastLoud = -1;
        for (size_t i = 0; i < out.size(); ++i)
            if (std::abs(int(out[i])) > 1000) lastLoud = static_cast<int>(i / 2);
        // The device may have pulled a buffer or two of it before the lock, never more. From its
        // beginning it would have sounded all 0.2 s.
        EXPECT_GT(lastLoud, rate / 10 - 2 * 1024 - 200);
        EXPECT_LT(lastLoud, rate / 10 + 200);
    }
    eng::MixerAudioBackend* mixer = nullptr;
    eng::AudioSource* source = nullptr;
};

TEST_F(MixerAudioBackendTest, VoicesPlayInTheMixUntilStopped) {
    EXPECT_EQ(mixer->Driver(), "dummy");
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(mixer->IsPlaying(1));
    source->Stop();
    EXPECT_FALSE(mixer->IsPlaying(1));
}

TEST_F(MixerAudioBackendTest, TheEngineStopsTheVoiceWhenTheClipRunsOut) {
    source->Play();
    EXPECT_TRUE(mixer->IsPlaying(1));
    Frames(30);  // the clip lasts 0.4 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(mixer->IsPlaying(1));
}

TEST_F(MixerAudioBackendTest, EveryEffectOfTheGameAtOnceDoesNotClip) {
    // The shipped effects, each normalised to 0.8 of full scale, all starting together at full
    // volume: their plain sum would go far past full scale.
    const char* kEffects[] = {"button_click", "tree_cut",    "gold_pickup", "train_stop",
                              "tree_finish",  "gold_finish", "train_grow",  "gold_stage_start",
                              "level_finish", "crash",       "fail",        "unlock"};
    // Held from the device's thread, the mix runs here, from the start of every voice.
    mixer->LockDevice(true);
    int voice = 100;
    for (const char* name : kEffects) {
        const std::string path = std::string("audio/") + name + ".wav";
        WriteAsset(path, eng::ReadFile(test::SourceDir() + "/assets/" + path));
        const eng::AudioClip clip = eng::AudioClip::Load(path);
        mixer->Start(++voice, clip, 1, false);
        mixer->Start(++voice, clip, 1, false);  // and each twice
    }
    std::vector<int16_t> out(44100 * 2);
    mixer->Mixer().Mix(out.data(), 44100);
    mixer->LockDevice(false);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767) << "no sample at full scale";
    EXPECT_GT(peak, 16000) << "and the mix is still loud";
}

TEST_F(MixerAudioBackendTest, VoicesStartedWhileTheDeviceOpensPlayFromWhereTheyWouldBeByThen) {
    std::promise<void> gate;
    std::shared_future<void> held = gate.get_future().share();
    auto backend = std::make_unique<eng::MixerAudioBackend>([held] {
        held.wait();
        return eng::OpenAudioDevice();
    });
    eng::MixerAudioBackend* late = backend.get();
    eng::AudioSystem& audio = eng::AudioSystem::Current();
    audio.SetBackend(std::move(backend));
    const eng::AudioClip beep = eng::AudioClip::Load("audio/beep.wav");  // 0.4 s
    const int kept = audio.Play(beep, 1, false);
    const int stopped = audio.Play(beep, 1, false);
    audio.Stop(stopped);
    Frames(18);  // 0.3 s go by before the device is there
    EXPECT_FALSE(late->Opened());

    gate.set_value();
    late->LockDevice(true);  // waits for the device, which takes the kept voices
    EXPECT_TRUE(late->Mixer().IsPlaying(kept));
    EXPECT_FALSE(late->Mixer().IsPlaying(stopped));
    ExpectAboutATenthOfASecondLeft(*late);
}

// The first frames never wait for a clip to decode either (the music takes longest).
TEST_F(MixerAudioBackendTest, AVoiceWhoseClipIsStillDecodingStartsWhereItWouldBeByThen) {
    std::promise<void> gate;
    std::shared_future<void> held = gate.get_future().share();
    auto decoded = std::make_shared<std::atomic<bool>>(false);
    // The device opens once the fixture's is closed: SDL opens and closes one device at a time.
    std::promise<void> replaced;
    std::shared_future<void> opening = replaced.get_future().share();
    auto backend = std::make_unique<eng::MixerAudioBackend>(
        [opening] {
            opening.wait();
            return eng::OpenAudioDevice();
        },
        [held, decoded](const std::string& f, int rate) {
            // Bounded, so that frames which waited for the clip fail below instead of hanging.
            held.wait_for(std::chrono::seconds(30));
            *decoded = true;
            return eng::MixerAudioBackend::DecodeWav(f, rate);
        });
    eng::MixerAudioBackend* late = backend.get();
    eng::AudioSystem& audio = eng::AudioSystem::Current();
    audio.SetBackend(std::move(backend));
    replaced.set_value();
    ASSERT_EQ(late->Driver(), "dummy") << "the device is open: only the clip is held back";
    const int voice = audio.Play(eng::AudioClip::Load("audio/beep.wav"), 1, false);  // 0.4 s
    Frames(18);
    EXPECT_FALSE(*decoded) << "the frames went on while the clip was decoding";

    gate.set_value();
    late->LockDevice(true);  // waits for the clip
    EXPECT_TRUE(late->Mixer().IsPlaying(voice));
    ExpectAboutATenthOfASecondLeft(*late);
}

// A 16-bit PCM WAV file of `samples` (interleaved when `channels` is 2).
std::string Wav(int channels, int rate, const std::vector<int16_t>& samples) {
    std::string w;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    w += "RIFF";
    put(36 + data, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    w += "data";
    put(data, 4);
    for (const int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return w;
}

// Every clip becomes interleaved 16-bit stereo at the device's rate, whole: as it is when it
// already is, converted (more channels, another rate) when not.
TEST_F(MixerAudioBackendTest, ClipsDecodeWholeToStereoAtTheDevicesRate) {
    std::vector<int16_t> ramp(4410 * 2);  // a tenth of a second of stereo at 44.1 kHz
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>((i % 2 ? -1 : 1) * int(i % 3000));
    std::vector<int16_t> tone(2205);  // a tenth of a second of mono at 22.05 kHz
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(double(i) * 0.2));
    struct Case {
        const char* name;
        std::string wav;
        int rate;
        size_t frames;  // stereo frames expected
    };
    const Case cases[] = {{"stereo-44100.wav", Wav(2, 44100, ramp), 44100, 4410},
                          {"stereo-to-48000.wav", Wav(2, 44100, ramp), 48000, 4800},
                          {"mono-22050.wav", Wav(1, 22050, tone), 44100, 4410}};
    for (const Case& c : cases) {
        WriteAsset(std::string("audio/") + c.name, c.wav);
        const auto decoded =
            eng::MixerAudioBackend::DecodeWav(eng::Assets::Path(std::string("audio/") + c.name), c.rate);
        ASSERT_TRUE(decoded.samples) << c.name << ": " << decoded.error;
        EXPECT_NEAR(static_cast<double>(decoded.samples->size()) / 2, static_cast<double>(c.frames), 2) << c.name;
        if (c.rate == 44100 && std::string(c.name).starts_with("stereo")) {
            EXPECT_EQ(*decoded.samples, ramp) << c.name;
        }
        if (std::string(c.name).starts_with("mono")) {
            // Both channels carry the tone, at its loudness, all the way to its end.
            const auto& s = *decoded.samples;
            int loudest = 0;
            for (size_t i = 0; i < s.size(); i += 2) {
                EXPECT_EQ(s[i], s[i + 1]) << c.name << " frame " << i / 2;
                loudest = std::max(loudest, std::abs(int(s[i])));
            }
            EXPECT_NEAR(loudest, 8000, 400) << c.name;
            int lastLoud = 0;
            for (size_t i = 0; i < s.size(); i += 2)
                if (std::abs(int(s[i])) > 4000) lastLoud = static_cast<int>(i / 2);
            EXPECT_GT(lastLoud, 4410 - 60) << c.name;
        }
    }
}

TEST_F(MixerAudioBackendTest, AClipTheMixerCannotReadIsLoggedOnceAndSkipped) {
    // The clip's header was read, then the file went away before it was first played.
    WriteAsset("audio/gone.wav", eng::ReadFile(test::SourceDir() + "/tests/engine/audio/fixtures/beep.wav"));
    const eng::AudioClip gone = eng::AudioClip::Load("audio/gone.wav");
    std::filesystem::remove(assetsDir + "/audio/gone.wav");
    mixer->Start(7, gone, 1, false);
    mixer->Start(8, gone, 1, false);
    EXPECT_FALSE(mixer->IsPlaying(7));
    EXPECT_FALSE(mixer->IsPlaying(8));
    int errors = 0;
    for (const auto& l : eng::Log::Lines()) errors += l.text.find("audio/gone.wav") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

}  // namespace
