// The background music: the generated loop plays through the audio manager's music source
// from start-up, and goes on across the level loads.
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "tests/game/BootedGame.h"

namespace {

class MusicTest : public test::BootedGame {};

TEST_F(MusicTest, TheMusicLoopPlaysFromStartUpUnderTheEffects) {
    eng::SceneManager::LoadScene("Start");
    Frames(2);
    ASSERT_TRUE(Tovric::AudioManager::instanceExists());
    eng::AudioSource* music = Tovric::AudioManager::instance()->mBGMAudio.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying()) << "already on the loading screen";
    EXPECT_EQ(music->Clip().Path(), "audio/music_loop.wav");
    EXPECT_FLOAT_EQ(music->Clip().Length(), 8.0f) << "whole bars, so the loop has no seam";
    EXPECT_TRUE(music->Loop());
    EXPECT_LT(music->Volume(), 1.0f);
    Boot();
    Seconds(10);  // past the loop's end
    EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
