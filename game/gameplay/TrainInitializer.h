#pragma once
// Builds the player's visible train when the level starts: the head car on the track train's
// head follower and a hidden wagon car on every (2 x gab)-th follower behind it.
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class TrainInitializer : public Singleton<TrainInitializer> {
    ENG_COMPONENT(TrainInitializer)
public:
    int gab = 1;  // half the spacing between wagon cars, in followers
    eng::Ref<TrainNodeHead> headPrefab;
    eng::Ref<TrainNodeWeagon> bodyPrefab;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("gab", gab);
        v.Field("headPrefab", headPrefab);
        v.Field("bodyPrefab", bodyPrefab);
    }

protected:
    void Start() override;
};

}  // namespace Tovric
