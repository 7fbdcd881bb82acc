#pragma once
// The level's controller of the player's train. It builds the visible train on the followers
// of the track's player train (Trains[0]), writes the train's speed every frame, turns swipes
// and the W/A/S/D keys into junction choices, reacts to pickups, the crash and the win,
// restores the train after a rewarded continue, and moves the camera along with the head.
//
// Swipes come from the level's swipe detector, wired to TryToTrunUp/Down/Left/Right. The
// first swipe on the start screen also starts the run (as the start button does); keys never
// start a run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/track/Veltra.h"

namespace Tovric {

class PlayerController : public eng::Component {
    ENG_COMPONENT(PlayerController)
public:
    // The level's controller: set when it wakes, absent once it is destroyed with its level.
    static inline eng::Ref<PlayerController> mInstance;

    eng::Ref<PlayerTrainDelegete> mPlayerTrainDelegete;
    eng::Ref<Veltra> mVeltra;
    int mTrainSpeed = 20;  // world units per second
    float mOffsetZ = 0;    // camera Z minus head Z when the train was built
    bool mCameraMoveSupport = false;
    static constexpr float kDefaultCameraMoveMinZ = -130;
    float mCameraMoveMinZ = kDefaultCameraMoveMinZ;
    std::vector<eng::Ref<TrainNodeWeagon>> mTrainWeagons;  // nearest the head first
    eng::Ref<TrainNodeHead> mTrainHead;

    // The head car on the head follower, and a hidden wagon car on every gap-th follower
    // behind it. `gap` below 1 counts as 1.
    void InitTrain(TrainNodeHead* headPrefab, TrainNodeWeagon* bodyPrefab, int gap);

    void TryToTrunUp();
    void TryToTrunDown();
    void TryToTrunLeft();
    void TryToTrunRight();
    // Presses the start screen's start button when no run is on.
    void TryToSwapStart();
    void TryToTrun(int direction);

    void StartTrain();
    void StopTrain();
    // Overwritten by the next frame's speed.
    void SetVeltraSpeed(int speed);

    // After each pickup: shows the wagons the score allows and checks for the win.
    void OnCollected();
    void OnCrash();
    void OnWin();
    // After a rewarded continue: only the head is left showing, stopped where it crashed.
    void ContinueGame();

    // The track's player train (Trains[0]); throws when the track has none.
    ::Train& PlayerTrain() const;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TurnByKeys();
    // The run was continued after a crash and waits for the player's next move.
    bool WaitsAfterContinue() const;
    void MoveCamera();

    bool mWon = false;
    // A result panel (or the treasure chest after it) is on the screen: from the moment it opens
    // until the home screen is back.
    bool mResultShown = false;
    // Pickups met after a crash brought the score to the pass score; a continue wins.
    bool mWinPending = false;
};

}  // namespace Tovric
