/*
 * Turns a train waiting at a junction into one swipe code. The first such junction triggers a
 * survey of the level, which builds the route network and the planner on it; each junction then
 * gets a fresh picture of the train, a chosen branch key, and the swipe that picks that key.
 * mPickups and the network's pickup list are filled in the same order, so the picture's collected
 * flags match the network by index.
 */
#include "game/autoplay/AutoDriver.h"

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/JunctionChoice.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"
#include "game/gameplay/Tree.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

namespace {

// Any component that is neither a tree nor gold counts as collected.
bool Collected(const eng::Component* c) {
    if (const auto* t = dynamic_cast<const Tree*>(c)) return t->mIsCutted;
    if (const auto* g = dynamic_cast<const Gold*>(c)) return g->collected;
    return true;
}

// Trees win a normal stage and gold pieces a gold stage; a level played on its own is won by
// whichever it has.
bool GoldWins(bool anyTree) {
    if (BattleTable* table = BattleTable::instance()) return table->mStageType == BattleStageType::Gold;
    return !anyTree;
}

}  // namespace

AutoDriver::AutoDriver(PlayerController& controller, std::optional<uint32_t> carelessSeed)
    : mController(&controller), mCareless(carelessSeed.has_value()), mRandom(carelessSeed.value_or(0)) {}

void AutoDriver::Survey() {
    eng::Engine& engine = eng::Engine::Current();
    std::vector<PickupInfo> pickups;
    const std::vector<Tree*> trees = engine.FindObjectsOfType<Tree>();
    const bool gold = GoldWins(!trees.empty());
    for (Tree* t : trees) {
        mPickups.emplace_back(t);
        // The last value says whether this kind wins the level, so trees and gold get opposite
        // flags.
        pickups.push_back({t->GetObject()->GetTransform().Position(), t->score, !gold});
    }
    for (Gold* g : engine.FindObjectsOfType<Gold>()) {
        mPickups.emplace_back(g);
        pickups.push_back({g->GetObject()->GetTransform().Position(), g->score, gold});
    }
    mNetwork = std::make_unique<RouteNetwork>(mController->mVeltra->VeltraData, pickups);
    mPlanner = std::make_unique<RoutePlanner>(*mNetwork);
}

TrainPicture AutoDriver::Picture() const {
    TrainPicture p;
    const ::Train& train = mController->PlayerTrain();
    std::map<const eng::SceneObject*, int> followerOf;
    for (const Follower& f : train.Wagons) {
        followerOf[f.FollowerGO.Get()] = static_cast<int>(p.followers.size());
        p.followers.push_back(f.FollowerGO->GetTransform().Position());
    }
    for (const eng::Ref<TrainNodeWeagon>& w : mController->mTrainWeagons) {
        // A wagon's parent is looked up among the follower objects to get its follower's index. A
        // missing wagon, or a parent not in the map, falls back to follower 0.
        const auto it = followerOf.find(w ? w->GetObject()->Parent() : nullptr);
        p.wagonFollowers.push_back(it == followerOf.end() ? 0 : it->second);
        p.wagonShown.push_back(w && w->mIsActive);
    }
    if (BattleManager* battle = BattleManager::instance()) p.score = battle->battleResult->score;
    if (BattleTable* table = BattleTable::instance()) p.scoreNodeRate = table->mScoreNodeRate;
    // A null reference also counts as collected, and it still gets an entry, so later indices do
    // not shift.
    for (const eng::Ref<eng::Component>& c : mPickups) p.collected.push_back(!c || Collected(c.Get()));
    return p;
}

int AutoDriver::CarelessChoice(int junction, const std::vector<int>& choices, const TrainPicture& train) {
    // With three safe branches and a raw draw of 7, 7 % 3 = 1 takes the second.
    const std::vector<int> safe = mPlanner->Safe(junction, choices, train);
    if (safe.empty()) return mPlanner->Choose(junction, choices, train);
    // The generator's raw output rather than a distribution, whose results differ between
    // standard libraries: a seed then gives the same run everywhere.
    return safe[mRandom() % safe.size()];
}

int AutoDriver::SwipeToSend() {
    if (!mController) return SwipeCode::None;
    PlayerTrainDelegete* steering = mController->mPlayerTrainDelegete.Get();
    if (!steering || !steering->IsWaitingAtJunction()) return SwipeCode::None;
    if (!mNetwork) Survey();

    // The swipe that picks each candidate from where the head stands.
    const std::vector<BranchBearing> ranked = steering->RankedCandidates();
    std::map<int, int> swipeFor;
    // emplace keeps the first swipe stored for a key, so when Up and Left both pick the same
    // branch, Up is used.
    for (int d : {SwipeCode::Up, SwipeCode::Left, SwipeCode::Right, SwipeCode::Down}) {
        const int i = JunctionChoice::Choose(ranked, d);
        if (i >= 0) swipeFor.emplace(ranked[i].key, d);
    }
    // Only branches that some swipe picks are offered to the planner, since no other choice could
    // be carried out.
    std::vector<int> choices;
    for (int key : steering->mStopSharedNodeData.AvailableBranchesKeys)
        if (swipeFor.count(key)) choices.push_back(key);

    const VeltraData& data = mController->mVeltra->VeltraData;
    // The junction's index is the pointer's offset into SharedNodes, so SharedNode must point into
    // that same array; a pointer to its fifth element gives 4.
    const int junction = static_cast<int>(steering->mStopSharedNodeData.SharedNode - data.SharedNodes.data());
    const TrainPicture train = Picture();
    const int key = mCareless ? CarelessChoice(junction, choices, train) : mPlanner->Choose(junction, choices, train);
    if (key < 0) return SwipeCode::None;
    mChosenBranch = key;
    mChosenRoute = steering->mStopSharedNodeData.SharedNode->Node.VerticesFrom(data, key);
    eng::Log::Info("autoplay: branch " + std::to_string(key) + ", swipe " + SwipeCode::Name(swipeFor[key]));
    return swipeFor[key];
}

}  // namespace Tovric
