/*
 * Moves a collected piece 5 units up and back down, 0.15 s each way, and deactivates it only after
 * the 0.3 s hop has played out.
 */
#include "game/gameplay/Gold.h"

#include "engine/tween/Sequence.h"

namespace Tovric {

void Gold::GoAway(const glm::vec3& at) {
    eng::SceneObject* piece = GetObject();
    eng::Sequence::Create()
        .Append(eng::Tween::Move(piece, at + glm::vec3(0, kHopHeight, 0), kHopSeconds).SetEase(eng::Ease::OutCirc))
        .Append(eng::Tween::Move(piece, at, kHopSeconds).SetEase(eng::Ease::InCirc))
        .AppendCallback([piece] { piece->SetActive(false); })
        .SetTarget(piece);
}

}  // namespace Tovric
