/*
 * Feeds a clock hand-picked readings instead of real time and checks the step each Tick returns:
 * 100.02 after 100.0 gives 0.02, while after Reset the next reading counts as a first one.
 */
#include <gtest/gtest.h>

#include "engine/host/FrameClock.h"

namespace {

TEST(FrameClockTest, RealTimeCappedAndPausesLeftOut) {
    eng::FrameClock clock;
    EXPECT_FLOAT_EQ(clock.Tick(100.0), eng::FrameClock::kFirstStep);
    EXPECT_NEAR(clock.Tick(100.02), 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(clock.Tick(103.0), eng::FrameClock::kMaxStep) << "a stall counts as one capped step";
    EXPECT_FLOAT_EQ(clock.Tick(102.0), 0.0f) << "a clock stepping back gives no time";
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.Tick(500.0), eng::FrameClock::kFirstStep) << "the pause does not count";
    EXPECT_NEAR(clock.Tick(500.05), 0.05f, 1e-5f);
}

}  // namespace
