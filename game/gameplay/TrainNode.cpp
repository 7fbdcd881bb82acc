/*
 * Runs a chain of cars linked by nextNode, with collecting, crashing and car display decided at
 * the head. A trigger contact on the head is tested first for a crash and then for a pickup. After
 * a pickup has been collected, a routine walks the chain to match the cars shown to the body count
 * from BattleManager. Crash and win walk or stop the train here, then report to the same manager,
 * which is looked up afresh at each use.
 */
#include "game/gameplay/TrainNode.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Collectee.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Tree.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void TrainNode::Awake() {
    if (NodeType == TrainNodeType::Head) {
        // A linked head starts its train: it shows the cars the score allows, and the level's
        // pass score is counted.
        if (BattleManager* battle = BattleManager::instance()) {
            UpdateVisible();
            BattleTable::Require().InitInBattleStage(Pickup::ScoreSum<Tree>(), Pickup::ScoreSum<Gold>());
            battle->mIsGameOver = false;
        }
        return;
    }
    // Reached by non-head cars only, so a head's animator stays whatever its field was loaded
    // with.
    mAnimator = GetObject()->GetComponentInChildren<eng::Animator>(true);
}

void TrainNode::OnTriggerEnter(eng::Collider* other) {
    if (NodeType == TrainNodeType::Head) {
        TrainNode* car = other->GetComponent<TrainNode>();
        // The car right behind is exempt because it normally touches the head.
        if (car && car != nextNode.Get()) {
            eng::Log::Info("撞车了");
            OnCrash();
            if (BattleManager* battle = BattleManager::instance()) battle->Fail();
        }
    }
    if (Collectee* collectee = other->GetComponent<Collectee>()) OnCollect(collectee);
}

void TrainNode::OnCollect(Collectee* collectee) {
    if (NodeType != TrainNodeType::Head) return;
    eng::Log::Info("收割");
    // Collecting comes before the refresh so that the body count can already reflect this pickup.
    collectee->OnCollected(this);
    UpdateVisible();
}

void TrainNode::OnCrash() {
    if (PlayerController* controller = PlayerController::mInstance.Get()) controller->StopTrain();
    for (const auto& effect : crashEffects) {
        effect->GetObject()->SetActive(true);
        effect->Play();
    }
}

void TrainNode::OnWin() {
    for (TrainNode* car = this; car; car = car->nextNode.Get()) {
        if (eng::Animator* animator = car->mAnimator.Get()) animator->SetTrigger("win");
        if (car->NodeType == TrainNodeType::Tail)
            if (BattleManager* battle = BattleManager::instance()) battle->WinAnimationFinish();
    }
}

int TrainNode::GetTrainNodeIndex(const TrainNode* node) const {
    if (!node) return -1;
    if (node->NodeType == TrainNodeType::Head) return 0;
    if (nextNode.Get() == node) return 1;
    return 2;
}

TrainNode* TrainNode::GetTail() {
    for (TrainNode* car = this; car; car = car->nextNode.Get())
        if (car->NodeType == TrainNodeType::Tail) return car;
    return nullptr;
}

eng::Routine TrainNode::Show() {
    // Activated before the wait, so another Visible pass started meanwhile takes this car as shown
    // and moves on.
    GetObject()->SetActive(true);
    if (eng::Animator* animator = mAnimator.Get()) animator->SetTrigger("show");
    co_await eng::Seconds{kShowSeconds};
}

eng::Routine TrainNode::Visible() {
    if (NodeType != TrainNodeType::Head) co_return;
    const BattleManager* battle = BattleManager::instance();
    // Read once per pass; without a BattleManager it is 0, which hides every car behind the head.
    int count = battle ? battle->GetTrainBodyCount() : 0;
    eng::Log::Info("更新长度" + std::to_string(count));
    // Held by reference: a car may be gone by the time the second-long show of the one before
    // it has finished.
    eng::Ref<TrainNode> car = nextNode;
    while (car) {
        // With a count of 2 and four cars, the first two see 2 and 1 and are shown; the others see
        // 0 and -1 and are hidden.
        if (count <= 0) {
            car->GetObject()->SetActive(false);
        } else if (!car->GetObject()->ActiveSelf()) {
            co_await car->Show();
            if (!car) break;
        }
        car = car->nextNode;
        --count;
    }
}

void TrainNode::UpdateVisible() {
    StartRoutine(Visible());
}

}  // namespace Tovric
