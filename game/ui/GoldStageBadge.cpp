/*
 * Polls the stage type and the run's state every late update, so neither has to announce a change.
 */
#include "game/ui/GoldStageBadge.h"

#include "engine/scene/FieldVisitor.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void GoldStageBadge::LateUpdate() {
    if (!mBadge) return;
    const bool gold = BattleTable::instanceExists() && BattleTable::instance()->mStageType == BattleStageType::Gold;
    const bool running = BattleManager::instanceExists() && BattleManager::instance()->isGaming;
    // Without a battle table the badge hides; without a battle manager no run counts as started.
    mBadge->SetActive(gold && !running);
}

void GoldStageBadge::Visit(eng::FieldVisitor& v) {
    v.Field("mBadge", mBadge);
}

}  // namespace Tovric
