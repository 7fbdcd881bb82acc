#pragma once
// The track component of a level: owns the network (VeltraData) and the stateless logic that
// builds its geometry and moves what runs on it.
//
// At start it raises the start events of simple followers and path-finding goals, then
// builds every branch (which also places every wagon on the track). Each frame it sets the
// player's train (Trains[0]) to a step speed of 0.5 and runs 2 x mTrainClassSpeed movement
// steps, so mTrainClassSpeed is the train's speed in world units per second at speed factor
// 100. Many small steps, rather than one large one, keep every wagon within one small step of
// a branch end when it is handled.
//
// The game drives it through mTrainClassSpeed, Trains[0].IsActive, TrainClass's
// TrainAtSharedNode event and mExcludeBranch, and FollowerClass::SetFollowerBranchKey.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/track/EventClass.h"
#include "game/track/FollowerClass.h"
#include "game/track/SplineCreationClass.h"
#include "game/track/TrainClass.h"
#include "game/track/VeltraData.h"

class Veltra : public eng::Component {
    ENG_COMPONENT(Veltra)
public:
    ::VeltraData VeltraData;
    ::FollowerClass FollowerClass;
    ::TrainClass TrainClass;
    ::SplineCreationClass SplineCreationClass;
    ::EventClass EventClass;
    int mTrainClassSpeed = 1;  // half the movement steps per frame

    // Act on the simple follower chosen by VeltraData.Selections._Follower; throw
    // std::out_of_range when there is no such follower.
    void SetSpeed(float speed);
    void SetProgress(float progress);
    // The follower moves to the start of that branch.
    void GoToNewBranch(int branchKey);
    void SelectFollower(int index);

    // One movement step: simple followers, then trains.
    void MovementStep();
    // One frame of movement, what the component does each frame. With placeOnce clear every
    // wagon is placed in every step, as the movement model is written: the same results at many
    // times the cost, kept as the reference the frame is checked and measured against.
    void MoveFrame(bool placeOnce = true);

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    ::Follower& SelectedFollower();
    eng::Routine FollowerStart(size_t index);
};
