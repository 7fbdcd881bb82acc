#pragma once
// The junction steering of the player's train. When the head reaches a junction it lets the
// train run on where there is nothing to choose (one candidate, or the other of a pair that
// includes the lead-in track), and otherwise stops the train and remembers the junction. A
// later swipe picks the candidate leaving the junction in the swiped direction, puts the head
// on it and starts the train again; a swipe that matches nothing leaves the train waiting.
#include <functional>

#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/JunctionChoice.h"
#include "game/shell/Singleton.h"
#include "game/track/TrainAtSharedNodeData.h"
#include "game/track/TrainClass.h"

namespace Tovric {

class PlayerTrainDelegete : public Singleton<PlayerTrainDelegete> {
    ENG_COMPONENT(PlayerTrainDelegete)
public:
    std::function<void()> OnStopAtPos;  // called each time the train stops at a junction
    int mExcludeBranch = 34;            // the lead-in track, never offered at a junction
    // The junction where the train last stopped; kept after the train has left it.
    TrainAtSharedNodeData mStopSharedNodeData;

    // The track's junction event.
    void trainAtSharedNode(TrainAtSharedNodeData data);
    // A swipe or key while the train waits at the recorded junction: picks the branch.
    void TrainContinue(int direction);
    void TrainContinueWithBranch(int branch_key);

    // True while the train stands at the recorded junction waiting for a swipe: stopped there
    // and not yet sent on.
    bool IsWaitingAtJunction() const;
    // The recorded candidates with the bearings they show from where the head stands now,
    // in the order a swipe considers them.
    std::vector<BranchBearing> RankedCandidates() const;
    // The bearing from the head towards the first control node of `key` beyond the junction.
    static float ProbeAngle(const TrainAtSharedNodeData& data, int key, glm::vec3* probePoint = nullptr);

    void Visit(eng::FieldVisitor& v) override { v.Field("mExcludeBranch", mExcludeBranch); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TrainClass::TrainAtSharedNodeDelegate mHandler;
    bool mWaiting = false;  // stopped at the recorded junction and not yet continued
};

}  // namespace Tovric
