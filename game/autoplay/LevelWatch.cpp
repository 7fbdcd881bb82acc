#include "game/autoplay/LevelWatch.h"

#include <algorithm>

#include "game/autoplay/RoutePlanner.h"
#include "game/gameplay/MainCamera.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

namespace {

bool Inside(float v) {
    return v >= LevelWatch::kMargin && v <= 1 - LevelWatch::kMargin;
}

}  // namespace

void LevelWatch::Frame(const PlayerController& controller) {
    if (!controller.mTrainHead) return;
    ++mFrames;
    const glm::vec3 head = controller.mTrainHead->GetTransform().Position();
    if (const eng::SceneObject* camera = MainCamera::Object()) {
        const glm::vec3 v = MainCamera::WorldToViewportPoint(*camera, head);
        if (v.z > 0 && Inside(v.x) && Inside(v.y)) ++mFramesInView;
    }
    const auto& wagons = controller.mTrainWeagons;
    for (size_t c = RoutePlanner::kFirstWagonThatCrashes; c < wagons.size(); ++c)
        if (wagons[c] && wagons[c]->mIsActive)
            mClosest = std::min(mClosest, glm::distance(head, wagons[c]->GetTransform().Position()));
    // A crash sets the game-over flag; the swipe after a continue clears it and restarts the
    // train (trying again clears it too, but leaves the train standing for the reload).
    if (const BattleManager* battle = BattleManager::instance()) {
        if (mGameOver && !battle->mIsGameOver && controller.PlayerTrain().IsActive) ++mContinues;
        mGameOver = battle->mIsGameOver;
    }
}

}  // namespace Tovric
