/*
 * Attach hands Describe to the engine's debug overlay, and Describe runs three independent helpers
 * in a fixed order: run, junction, route. Each helper looks up the live game objects afresh, adds
 * its text line and returns early when what it needs is absent, so the view also works in scenes
 * without a battle or a train. The last two also draw shapes, through the shared Polyline helper.
 */
#include "game/debug/GameDebugView.h"

#include "engine/core/Engine.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugOverlay.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/track/VeltraData.h"

namespace Tovric {

namespace {

// The three colours tell the shapes apart: white for the junction, yellow for its candidate
// branches, cyan for the route, which the route's text line also names.
const glm::vec4 kJunction{1, 1, 1, 1};
const glm::vec4 kCandidate{1.0f, 0.9f, 0.2f, 1};
const glm::vec4 kRoute{0.2f, 0.95f, 1.0f, 1};
// Shapes ride a little above the rails so that the track does not hide them.
const glm::vec3 kLift{0, 0.35f, 0};
// How much of a candidate branch is drawn from the junction.
constexpr float kCandidateLength = 8.0f;

// Draws whole segments until their summed length reaches maxLength, so the result can run over by
// part of a segment. With points 3 apart and a limit of 8, three segments are drawn, 9 in all.
// Fewer than two points draw nothing.
void Polyline(const std::vector<glm::vec3>& points, float maxLength, const glm::vec4& color, bool arrowAtEnd) {
    float run = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float step = glm::length(points[i] - points[i - 1]);
        // This has to agree with the break below, or the arrow would land on a segment that is not
        // the final one drawn.
        const bool last = i + 1 == points.size() || run + step >= maxLength;
        if (last && arrowAtEnd)
            eng::DebugDraw::Arrow(points[i - 1] + kLift, points[i] + kLift, color);
        else
            eng::DebugDraw::Line(points[i - 1] + kLift, points[i] + kLift, color);
        run += step;
        if (run >= maxLength) break;
    }
}

// isGaming is tested first, so it wins if both flags are set.
std::string RunState(const BattleManager& battle) {
    if (battle.isGaming) return "running";
    if (battle.mIsGameOver) return "over";
    return "not started";
}

void DescribeRun(std::vector<std::string>& lines) {
    const BattleManager* battle = BattleManager::instance();
    const BattleTable* table = BattleTable::instance();
    if (!battle || !table) return;
    const char* kind = table->mStageType == BattleStageType::Gold    ? "Gold"
                       : table->mStageType == BattleStageType::Stage ? "Stage"
                                                                     : "no level";
    lines.push_back(std::string(kind) + " " + std::to_string(table->mStageNo) + ": score " +
                    std::to_string(battle->battleResult->score) + "/" + std::to_string(table->mPassScore) + ", " +
                    RunState(*battle));
}

void DescribeJunction(std::vector<std::string>& lines) {
    const PlayerController* controller = PlayerController::mInstance.Get();
    const PlayerTrainDelegete* steering = controller ? controller->mPlayerTrainDelegete.Get() : nullptr;
    // The stop data's pointers are followed only after this check, because they are needed only
    // while the train waits.
    if (!steering || !steering->IsWaitingAtJunction()) return;
    const TrainAtSharedNodeData& stop = steering->mStopSharedNodeData;
    const VeltraData& data = *stop.VeltraData;
    const SharedNode& junction = *stop.SharedNode;
    eng::DebugDraw::WireSphere(junction.Node.Position() + kLift, 1.2f, kJunction);
    std::string keys;
    for (int key : stop.AvailableBranchesKeys) {
        Polyline(junction.Node.VerticesFrom(data, key), kCandidateLength, kCandidate, true);
        // The separator goes in front of every key but the first, so keys 3 and 5 read "3, 5".
        keys += (keys.empty() ? "" : ", ") + std::to_string(key);
    }
    // The index comes from pointer subtraction, which holds only because the junction is taken by
    // reference and lies inside data.SharedNodes. A local copy of the node would make the result
    // meaningless.
    const auto index = &junction - data.SharedNodes.data();
    lines.push_back("waiting at junction " + std::to_string(index) + ", branches " + keys);
}

// Needs a running engine, an AutoPlayer system in it, a driver and a non-empty route; if one is
// lacking, neither line nor shape appears.
void DescribeRoute(std::vector<std::string>& lines) {
    const eng::Engine* engine = eng::Engine::CurrentOrNull();
    const AutoPlayer* player = engine ? engine->FindSystem<AutoPlayer>() : nullptr;
    const AutoDriver* driver = player ? player->Driver() : nullptr;
    if (!driver || driver->ChosenRoute().empty()) return;
    // The huge limit stands for no limit: the whole route is drawn, with the arrow on its last
    // segment.
    Polyline(driver->ChosenRoute(), 1e9f, kRoute, true);
    lines.push_back("autoplay took branch " + std::to_string(driver->ChosenBranch()) + " (cyan)");
}

}  // namespace

void GameDebugView::Attach() {
    // The adding happens in the initialiser of a function-local static, which runs on the first
    // call only, so calling Attach again adds no second source.
    static const int handle = eng::DebugOverlay::AddSource(&GameDebugView::Describe);
    (void)handle;
}

void GameDebugView::Describe(std::vector<std::string>& lines) {
    DescribeRun(lines);
    DescribeJunction(lines);
    DescribeRoute(lines);
}

}  // namespace Tovric
