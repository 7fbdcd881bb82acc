/*
 * Shows and updates the progress display for one kind of stage. Open closes the panel again when
 * the table holds another kind, so displays of different kinds can all be asked to open and only a
 * matching one stays. Refresh repeats the kind test because it can also be called on its own.
 */
#include "game/ui/BattleProgressPanel.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void BattleProgressPanel::Open() {
    const BattleStageType current = BattleTable::Require().mStageType;
    // A gold display also needs isGaming to be set; a display of another kind opens without it.
    if (current != battleType || (current == BattleStageType::Gold && !BattleManager::Require().isGaming)) {
        Close();
        return;
    }
    BasePanel::Open();
    if (mAnimator) mAnimator->SetTrigger("show");
    Refresh();
}

void BattleProgressPanel::Refresh() {
    // Tests for the singletons instead of requiring them, so a refresh with no battle present does
    // nothing.
    if (!BattleTable::instanceExists() || !BattleManager::instanceExists()) return;
    const BattleTable& table = *BattleTable::instance();
    const BattleManager& battle = *BattleManager::instance();
    if (table.mStageType != battleType) return;
    if (battleType == BattleStageType::Gold) levelNoText->SetText("Gold Level");
    // The level on the screen, not the counter that a win has already moved on to the next one.
    if (battleType == BattleStageType::Stage) levelNoText->SetText("Level " + std::to_string(table.mLoadedStageNo));
    gameProgressImg->SetFillAmount(battle.GetCurrentRate());
    gameProgressText->SetText(std::to_string(battle.GetCurrentScore()) + "/" + std::to_string(table.mPassScore));
}

void BattleProgressPanel::Visit(eng::FieldVisitor& v) {
    v.Field("battleType", battleType);
    v.Field("mAnimator", mAnimator);
    v.Field("levelNoText", levelNoText);
    v.Field("gameProgressImg", gameProgressImg);
    v.Field("gameProgressText", gameProgressText);
}

}  // namespace Tovric
