#pragma once
// A car of a train built from linked cars (head, body cars, tail). For now it carries the
// chain and the reveal of the cars behind a head, which the battle manager starts when the head
// registers; collecting, crashing and cheering arrive with the train gameplay.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tovric {

enum class TrainNodeType : int32_t { Head = 0, Body = 1, Tail = 2 };

class TrainNode : public eng::Component {
    ENG_COMPONENT(TrainNode)
public:
    TrainNodeType NodeType = TrainNodeType::Body;
    eng::Ref<TrainNode> nextNode;  // the car directly behind; none for the last
    std::vector<eng::Ref<eng::ParticleEffect>> crashEffects;
    eng::Ref<eng::Animator> mAnimator;

    // Shows as many cars behind this head as the score allows, newly shown ones a second
    // apart, and hides the rest.
    void UpdateVisible() { StartRoutine(Visible()); }
    eng::Routine Visible();
    eng::Routine Show();

    void Visit(eng::FieldVisitor& v) override;

protected:
    // A head registers with the battle manager; the other cars find their animator.
    void Awake() override;
};

}  // namespace Tovric
