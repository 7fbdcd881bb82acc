#pragma once
// A car of a linked train: cars chained through nextNode from a head to a tail. The head
// collects what it runs into, crashes into any car but the one right behind it, and shows as
// many cars behind it as the score allows, one new car a second. Levels may place such a
// chain instead of (or as well as) the head-and-wagon train.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Collector.h"
#include "game/gameplay/TrainNodeType.h"

namespace Tovric {

class TrainNode : public eng::Component, public Collector {
    ENG_COMPONENT(TrainNode)
public:
    static constexpr float kShowSeconds = 1.0f;

    TrainNodeType NodeType = TrainNodeType::Body;
    eng::Ref<TrainNode> nextNode;  // the car right behind; none for the last
    std::vector<eng::Ref<eng::ParticleEffect>> crashEffects;
    eng::Ref<eng::Animator> mAnimator;  // found among the children of a non-head car

    // Head only; other cars ignore it.
    void OnCollect(Collectee* collectee) override;
    void OnCrash();
    // Cheers down the chain; the tail ends the win.
    void OnWin();
    // The first tail from this car on, or null.
    TrainNode* GetTail();
    // Asked of a head: -1 for no car, 0 for a head car, 1 for the car right behind this one, 2
    // for any other. Completes the linked train's interface; nothing in the game asks it yet.
    int GetTrainNodeIndex(const TrainNode* node) const;
    eng::Routine Show();
    // Head only: shows the first cars behind it that the score allows and hides the rest.
    eng::Routine Visible();
    void UpdateVisible();

    void OnTriggerEnter(eng::Collider* other) override;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("NodeType", NodeType);
        v.Field("nextNode", nextNode);
        v.Field("crashEffects", crashEffects);
        v.Field("mAnimator", mAnimator);
    }

protected:
    void Awake() override;
};

}  // namespace Tovric
