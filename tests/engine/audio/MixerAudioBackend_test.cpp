// SDL2_mixer behind the audio system, on SDL's dummy driver so that tests make no sound and
// need no sound card.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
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
    eng::MixerAudioBackend* mixer = nullptr;
    eng::AudioSource* source = nullptr;
};

TEST_F(MixerAudioBackendTest, VoicesPlayOnChannelsUntilStopped) {
    EXPECT_EQ(mixer->Driver(), "dummy");
    source->SetVolume(0.5f);
    source->Play();
    const int channel = mixer->ChannelOf(1);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    source->SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    source->Stop();
    EXPECT_EQ(mixer->ChannelOf(1), -1);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(MixerAudioBackendTest, TheEngineStopsTheDeviceWhenTheClipRunsOut) {
    source->Play();
    const int channel = mixer->ChannelOf(1);
    ASSERT_GE(channel, 0);
    Frames(30);  // the clip lasts 0.4 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer->ChannelOf(1), -1);
}

TEST_F(MixerAudioBackendTest, AClipTheMixerCannotReadIsLoggedOnceAndSkipped) {
    // The clip's header was read, then the file went away before it was first played.
    WriteAsset("audio/gone.wav", eng::ReadFile(test::SourceDir() + "/tests/engine/audio/fixtures/beep.wav"));
    const eng::AudioClip gone = eng::AudioClip::Load("audio/gone.wav");
    std::filesystem::remove(assetsDir + "/audio/gone.wav");
    mixer->Start(7, gone, 1, false);
    mixer->Start(8, gone, 1, false);
    EXPECT_EQ(mixer->ChannelOf(7), -1);
    EXPECT_EQ(mixer->ChannelOf(8), -1);
    int errors = 0;
    for (const auto& l : eng::Log::Lines()) errors += l.text.find("audio/gone.wav") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

}  // namespace
