/*
 * Decides in each Update whether the crash card is up. mShown carries a wait at a junction over to
 * later frames: when the run goes on with it set, the preference is saved and the card stays
 * hidden from then on; when the run ends during the wait, nothing is saved and the card can
 * return.
 */
#include "game/ui/FirstCrashLesson.h"

#include <algorithm>

#include "engine/base/Prefs.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

bool FirstCrashLesson::CrashPossible() {
    const PlayerController* controller = PlayerController::mInstance.Get();
    const BattleTable* table = BattleTable::instance();
    if (!controller || !table || table->mScoreNodeRate < 1) return false;
    // With 12 wagons, a pass score of 50 and a rate of 10 this is 5, so index 4 is compared; the
    // check above rules out dividing by zero.
    const int wagons =
        std::min(static_cast<int>(controller->mTrainWeagons.size()), table->mPassScore / table->mScoreNodeRate);
    return wagons - 1 > TrainNodeWeagon::kLastHarmlessIndex;
}

void FirstCrashLesson::Update() {
    if (eng::Prefs::GetString(kSeenPref, "") == "1") return Show(false);
    const BattleManager* battle = BattleManager::instance();
    const BattleTable* table = BattleTable::instance();
    const PlayerTrainDelegete* steering = PlayerTrainDelegete::instance();
    const bool inRun = battle && battle->isGaming && table && table->mStageType == BattleStageType::Stage && steering;
    if (!inRun || !CrashPossible()) {
        mShown = false;
        return Show(false);
    }
    if (steering->IsWaitingAtJunction()) {
        mShown = true;
        return Show(true);
    }
    if (mShown) eng::Prefs::SetString(kSeenPref, "1");
    mShown = false;
    Show(false);
}

void FirstCrashLesson::Show(bool shown) {
    if (mCard && mCard->ActiveSelf() != shown) mCard->SetActive(shown);
}

void FirstCrashLesson::Visit(eng::FieldVisitor& v) {
    v.Field("mCard", mCard);
}

}  // namespace Tovric
