/*
 * A trigger hit by a collider with the head's tag leads to OnCollected, which does everything at
 * once: sound, score, score pop, hop and the call to the player controller. Only the hiding of the
 * piece waits, until the hop has ended.
 */
#include "game/gameplay/Gold.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScorePop.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void Gold::OnTriggerEnter(eng::Collider* other) {
    if (other->CompareTag(TrainNodeHead::kTag)) OnCollected(nullptr);
}

void Gold::OnCollected(Collector*) {
    if (collected) return;
    // Set before anything else, since the piece stays active for the 0.3 s of its hop and could be
    // hit again in that time.
    collected = true;
    eng::Log::Info("金币+1");
    // Taken before the hop starts, so the second move brings the piece back to exactly where it
    // lay.
    const glm::vec3 at = GetTransform().Position();
    GameSound::Play(AudioType::CollectGold, at);
    // Without a battle manager no score is added, but the pop, the hop and the controller's call
    // still follow.
    if (BattleManager* battle = BattleManager::instance()) battle->AddScore(score);
    ScorePop::Show(score, at);
    eng::SceneObject* piece = GetObject();
    eng::Sequence::Create()
        .Append(eng::Tween::Move(piece, at + glm::vec3(0, kHopHeight, 0), kHopSeconds).SetEase(eng::Ease::OutCirc))
        .Append(eng::Tween::Move(piece, at, kHopSeconds).SetEase(eng::Ease::InCirc))
        .AppendCallback([piece] { piece->SetActive(false); })
        .SetTarget(piece);
    if (PlayerController* controller = PlayerController::mInstance.Get()) controller->OnCollected();
}

}  // namespace Tovric
