// The game's part of the debug view: the run's line, and the junction the train waits at with
// arrows along each of its candidate branches.
#include "game/debug/GameDebugView.h"

#include "engine/render/DebugDraw.h"
#include "tests/game/gameplay/BattleLevelFixture.h"

namespace {

using eng::DebugDraw;
using eng::DebugShape;

class GameDebugViewTest : public test::BattleLevelTest {};

bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(GameDebugViewTest, TheRunAndTheWaitingJunctionWithAnArrowAlongEachBranch) {
    DebugDraw::SetEnabled(true);
    battle->isGaming = true;
    RunUntilStopped();
    ASSERT_TRUE(steering->IsWaitingAtJunction());
    // The level's own pass score (its pickups' sum) is set when the train comes in.
    table->mPassScore = 30;

    std::vector<std::string> lines;
    Tovric::GameDebugView::Describe(lines);
    EXPECT_TRUE(Has(lines, "Stage 1: score 0/30, running")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "waiting at junction 0, branches")) << ::testing::PrintToString(lines);

    int spheres = 0, arrows = 0;
    for (const DebugShape& s : DebugDraw::Pending()) {
        if (s.kind == DebugShape::Kind::WireSphere) {
            ++spheres;
            EXPECT_NEAR(s.a.z, kJunctionZ, 1e-3f) << "the ring sits on the junction";
        }
        if (s.kind == DebugShape::Kind::Arrow) ++arrows;
    }
    EXPECT_EQ(spheres, 1);
    EXPECT_EQ(arrows, static_cast<int>(steering->mStopSharedNodeData.AvailableBranchesKeys.size()))
        << "one arrow along each branch the train may take";
    EXPECT_GE(arrows, 2);
}

}  // namespace
