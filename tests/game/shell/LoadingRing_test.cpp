// The overlay's "Please wait..." ring, as the start scene builds it: it has to turn while the
// player waits, or the screen reads as hung.
#include <cmath>

#include "game/shell/LoadingPanel.h"
#include "tests/game/BootedGame.h"

namespace {

class LoadingRingTest : public test::BootedGame {};

// The turn in the screen's plane between two readings, in degrees, folded into -180..180.
float TurnBetween(float before, float after) {
    return std::remainder(after - before, 360.0f);
}

TEST_F(LoadingRingTest, TheWaitingRingTurnsClockwiseWhileItShows) {
    Boot();
    Overlay().On(Tovric::LoadingSubType::CircleWait);
    eng::SceneObject* ring = Overlay().mCircleRoot->FindChild("Ring");
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(Shown(ring));
    float angle = ring->GetTransform().LocalEulerAngles().z;
    for (int step = 0; step < 4; ++step) {
        Frames(6);  // 0.1 s
        const float now = ring->GetTransform().LocalEulerAngles().z;
        const float turn = TurnBetween(angle, now);
        EXPECT_LT(turn, -10.0f) << "step " << step << ": a clockwise turn, fast enough to be seen";
        EXPECT_GT(turn, -90.0f) << "step " << step << ": slow enough to read as a turn, not a flicker";
        angle = now;
    }
    Overlay().Off();
}

}  // namespace
