/*
 * Drives one small particle burst frame by frame and reads its particles back. The fixture places
 * an object away from the world origin and gives it an effect of 16 particles that live for half a
 * second. Each test then alternates Play or Stop with a number of frames, and looks at the playing
 * flag and the particle list together, as the two have to agree.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "tests/support/TestSupport.h"

namespace {

class ParticleEffectTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* o = eng::CreateObject("Explosion");
        o->GetTransform().SetPosition(origin);
        effect = o->AddComponent<eng::ParticleEffect>();
        effect->count = 16;
        effect->lifetime = 0.5f;
        Frames(1);
    }
    // Returns 0 for an empty list instead of dividing by zero, so a result of 0 proves nothing
    // unless the particle count is checked first.
    float MeanDistance() const {
        const auto ps = effect->Particles();
        float sum = 0;
        for (const auto& p : ps) sum += glm::length(p.position - origin);
        return ps.empty() ? 0 : sum / float(ps.size());
    }

    glm::vec3 origin{3, 1, 4};
    eng::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, BurstSpreadsFromTheObjectAndEndsAfterItsLifetime) {
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->Particles().empty());
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    ASSERT_EQ(effect->Particles().size(), 16u);
    EXPECT_FLOAT_EQ(MeanDistance(), 0);

    float last = 0;
    glm::vec3 centre(0);
    // At 60 frames per second these 20 frames are about 0.33 s, inside the 0.5 s lifetime. All 16
    // particles are therefore still alive when the centre is taken with a fixed divisor of 16.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float d = MeanDistance();
        EXPECT_GT(d, last) << "frame " << i;
        last = d;
    }
    for (const auto& p : effect->Particles()) centre += p.position / 16.0f;
    EXPECT_NEAR(centre.x, origin.x, 0.3f) << "thrown out on all sides";
    EXPECT_LT(centre.y, origin.y) << "and falling";

    Frames(10);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, StopClearsAndLoopingKeepsBursting) {
    effect->Play();
    Frames(5);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->Particles().empty());

    effect->loop = true;
    effect->duration = 0.25f;
    effect->Play();
    // 120 frames are 2 s, or eight durations of 0.25 s. The first burst is long dead by then, so
    // any particles left come from later ones.
    Frames(120);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, InactiveObjectShowsNothing) {
    effect->GetObject()->SetActive(false);
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());
    effect->GetObject()->SetActive(true);
    effect->Play();
    Frames(2);
    // No frame runs between hiding the object and the checks, so the particles must be gone at
    // once.
    effect->GetObject()->SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->Particles().empty());
}

}  // namespace
