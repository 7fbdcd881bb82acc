#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

struct Late : eng::System {
    int triggers = 0, tweens = 0;
    void OnTriggers() override { ++triggers; }
    void OnTweens() override { ++tweens; }
};

// Creates another system from inside its phase, as a trigger callback starting the first tween
// of a run does.
struct Early : eng::System {
    void OnTriggers() override { eng::Engine::Current().GetSystem<Late>(); }
};

using SystemPhases = test::EngineTest;

TEST_F(SystemPhases, SystemCreatedDuringAPhaseJoinsThatSamePass) {
    engine->GetSystem<Early>();
    Frames(1);
    const Late* late = engine->FindSystem<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->triggers, 1);
    EXPECT_EQ(late->tweens, 1);
}

}  // namespace
