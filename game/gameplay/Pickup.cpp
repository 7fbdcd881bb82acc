/*
 * Turns the head car's trigger contact into a single collection, keeping the shared steps in a
 * fixed order and leaving what differs to the kind's virtual methods.
 */
#include "game/gameplay/Pickup.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScorePop.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void Pickup::OnTriggerEnter(eng::Collider* other) {
    if (other->CompareTag(TrainNodeHead::kTag)) OnCollected(nullptr);
}

void Pickup::OnCollected(Collector*) {
    bool& collected = Collected();
    if (collected) return;
    collected = true;
    eng::Log::Info(CollectedLog());
    const glm::vec3 at = GetTransform().Position();
    GameSound::Play(CollectedSound(), at);
    // The score must be in before the controller is told: its OnCollected asks the battle whether
    // the run is won.
    if (BattleManager* battle = BattleManager::instance()) battle->AddScore(score);
    ScorePop::Show(score, at);
    GoAway(at);
    if (PlayerController* controller = PlayerController::mInstance.Get()) controller->OnCollected();
}

}  // namespace Tovric
