#include "game/gameplay/PlayerTrainDelegete.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "game/gameplay/LogText.h"
#include "game/gameplay/SwipeCode.h"
#include "game/track/FollowerClass.h"
#include "game/track/VeltraData.h"

namespace Tovric {

namespace {

// The control node of branch `key` next to junction J on the far side from it: the
// neighbour before J when the branch ends there, the second node when it starts there.
const Node& ProbeNode(const TrainAtSharedNodeData& data, int key) {
    const Branch& branch = data.VeltraData->DictBranches.At(key);
    const int local = data.SharedNode->Node.LocalIndex(*data.VeltraData, key);
    const int probe = local == 0 ? 1 : local - 1;
    if (local < 0 || probe >= static_cast<int>(branch.Nodes.size()))
        throw std::out_of_range("junction steering: branch " + std::to_string(key) +
                                " has no control node beyond the junction it is offered at");
    return branch.Nodes[probe];
}

}  // namespace

float PlayerTrainDelegete::ProbeAngle(const TrainAtSharedNodeData& data, int key, glm::vec3* probePoint) {
    const glm::vec3 probe = ProbeNode(data, key).Position();
    if (probePoint) *probePoint = probe;
    const glm::vec3 head = data.TrainHeadWagon->FollowerGO->GetTransform().Position();
    return JunctionChoice::Bearing(probe - head);
}

void PlayerTrainDelegete::OnEnable() {
    if (!mHandler)
        mHandler =
            TrainClass::TrainAtSharedNodeDelegate([this](TrainAtSharedNodeData d) { trainAtSharedNode(std::move(d)); });
    TrainClass::add_TrainAtSharedNode(mHandler);
    TrainClass::mExcludeBranch = mExcludeBranch;
}

void PlayerTrainDelegete::OnDisable() {
    TrainClass::remove_TrainAtSharedNode(mHandler);
}

void PlayerTrainDelegete::trainAtSharedNode(TrainAtSharedNodeData data) {
    const std::vector<int>& keys = data.AvailableBranchesKeys;
    for (int key : keys) {
        glm::vec3 probe;
        const float angle = ProbeAngle(data, key, &probe);
        eng::Log::Info("key:" + std::to_string(key) + "   point 1:" + LogText::Of(probe) +
                       "  angle:" + LogText::Of(angle));
    }

    if (keys.size() == 1) {
        FollowerClass::SetFollowerBranchKey(*data.VeltraData, *data.SharedNode, *data.TrainHeadWagon, keys[0]);
        return;
    }
    if (keys.size() == 2 && (keys[0] == mExcludeBranch || keys[1] == mExcludeBranch)) {
        eng::Log::Info("key 0 :" + std::to_string(keys[0]) + "   :  " + std::to_string(mExcludeBranch));
        const bool takeSecond = keys[0] == mExcludeBranch;
        const int key = takeSecond ? keys[1] : keys[0];
        FollowerClass::SetFollowerBranchKey(*data.VeltraData, *data.SharedNode, *data.TrainHeadWagon, key);
        eng::Log::Info(std::string(takeSecond ? "SetFollowerBranchKey 1:" : "SetFollowerBranchKey 2:") +
                       std::to_string(key));
        return;
    }

    data.Train->IsActive = false;
    eng::Log::Info("junction: the train waits for a swipe (" + std::to_string(keys.size()) + " ways on)");
    mStopSharedNodeData = std::move(data);
    mWaiting = true;
    if (OnStopAtPos) OnStopAtPos();
}

bool PlayerTrainDelegete::IsWaitingAtJunction() const {
    return mWaiting && mStopSharedNodeData.Train && !mStopSharedNodeData.Train->IsActive;
}

std::vector<BranchBearing> PlayerTrainDelegete::RankedCandidates() const {
    std::vector<BranchBearing> candidates;
    for (int key : mStopSharedNodeData.AvailableBranchesKeys)
        candidates.push_back({key, ProbeAngle(mStopSharedNodeData, key)});
    return JunctionChoice::Rank(candidates);
}

void PlayerTrainDelegete::TrainContinue(int direction) {
    // Only a train standing at the junction it stopped at may be sent on from it. Once it has
    // left (and been stopped since by a crash or the win), the record is history: matching a
    // swipe against it would put the head back at that junction and leave the wagons behind.
    if (!IsWaitingAtJunction()) return;
    const std::vector<BranchBearing> ranked = RankedCandidates();
    eng::Log::Info("try to trun :" + SwipeCode::Name(direction));
    for (const BranchBearing& b : ranked)
        eng::Log::Info("key_list :" + std::to_string(b.key) + "  " + LogText::Of(b.angle));
    const int chosen = JunctionChoice::Choose(ranked, direction);
    if (chosen >= 0) TrainContinueWithBranch(ranked[chosen].key);
}

void PlayerTrainDelegete::TrainContinueWithBranch(int branch_key) {
    TrainAtSharedNodeData& stop = mStopSharedNodeData;
    if (!stop.Train) throw std::logic_error("junction steering: no junction stop recorded to continue from");
    FollowerClass::SetFollowerBranchKey(*stop.VeltraData, *stop.SharedNode, *stop.TrainHeadWagon, branch_key);
    stop.Train->IsActive = true;
    mWaiting = false;
    eng::Log::Info("junction: the train goes on along branch " + std::to_string(branch_key));
}

}  // namespace Tovric
