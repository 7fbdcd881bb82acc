/*
 * Checks that systems created while the input phase is under way still get that same phase.
 * Spawner asks for eight new ones inside its own OnInput, in one go.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestSupport.h"

namespace {

template <int N>
struct Counted : eng::System {
    int inputs = 0;
    void OnInput() override { ++inputs; }
};

// Creates many systems from inside the input phase, as a button's click handler may.
struct Spawner : eng::System {
    void OnInput() override {
        auto& e = eng::Engine::Current();
        e.GetSystem<Counted<1>>();
        e.GetSystem<Counted<2>>();
        e.GetSystem<Counted<3>>();
        e.GetSystem<Counted<4>>();
        e.GetSystem<Counted<5>>();
        e.GetSystem<Counted<6>>();
        e.GetSystem<Counted<7>>();
        e.GetSystem<Counted<8>>();
    }
};

class EngineSystemsTest : public test::EngineTest {};

TEST_F(EngineSystemsTest, SystemCreatedDuringAPhaseTakesPartInItAtOnce) {
    engine->GetSystem<Spawner>();
    Frames(2);
    // They are created in the first of the two frames, so joining one frame late would give 1
    // here.
    EXPECT_EQ(engine->GetSystem<Counted<1>>().inputs, 2);
    EXPECT_EQ(engine->GetSystem<Counted<8>>().inputs, 2);
}

}  // namespace
