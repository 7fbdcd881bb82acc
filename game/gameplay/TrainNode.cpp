#include "game/gameplay/TrainNode.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void TrainNode::Awake() {
    if (NodeType == TrainNodeType::Head) {
        if (BattleManager::instanceExists()) BattleManager::instance()->InitTrain(this);
    } else {
        mAnimator = GetObject()->GetComponentInChildren<eng::Animator>(true);
    }
}

eng::Routine TrainNode::Visible() {
    if (NodeType != TrainNodeType::Head) co_return;
    int count = BattleManager::instanceExists() ? BattleManager::instance()->GetTrainBodyCount() : 0;
    eng::Log::Info("更新长度" + std::to_string(count));
    for (eng::Ref<TrainNode> car = nextNode; car; car = car->nextNode, --count) {
        if (count <= 0)
            car->GetObject()->SetActive(false);
        else if (!car->GetObject()->ActiveSelf())
            co_await car->Show();
    }
}

eng::Routine TrainNode::Show() {
    GetObject()->SetActive(true);
    if (mAnimator) mAnimator->SetTrigger("show");
    co_await eng::Seconds{1};
}

void TrainNode::Visit(eng::FieldVisitor& v) {
    v.Field("NodeType", NodeType);
    v.Field("nextNode", nextNode);
    v.Field("crashEffects", crashEffects);
}

}  // namespace Tovric
