#include "game/stage/BattleManager.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/PlayProgress.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/RunEvents.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void BattleManager::Update() {
    // The progress display follows the score continuously while the run is on.
    if (isGaming) Refresh();
}

void BattleManager::OnBattleStart() {
    const int stageNo = BattleTable::Require().mStageNo;
    AppsflyerManager::Require().Tracking_Level("start", std::to_string(stageNo));
    SetIsGaming(true);
    // The home screen goes to its in-game mode, the hint starts watching for idleness, the
    // steering gets its stop sound.
    EventManager::Raise(RunStarted{stageNo});
}

void BattleManager::AddScore(int addScore) {
    battleResult->score += addScore;
    eng::Log::Info("加分：" + std::to_string(addScore) + "，加分后：" + std::to_string(battleResult->score));
}

// For example, 45 points against a pass score of 60 give 0.75. A pass score of 0 or less gives 0
// instead of dividing by it.
float BattleManager::GetCurrentRate() const {
    const int pass = BattleTable::Require().mPassScore;
    if (pass <= 0) return 0;
    return float(GetCurrentScore()) / float(pass);
}

// Integer division drops the remainder: 37 points at a rate of 10 show 3 wagons. It reads the
// running score alone, so the count falls to 0 once InSettlement has moved the points away.
int BattleManager::GetTrainBodyCount() const {
    const int rate = BattleTable::Require().mScoreNodeRate;
    if (rate < 1) throw std::runtime_error("BattleTable.mScoreNodeRate must be at least 1, is " + std::to_string(rate));
    return battleResult->score / rate;
}

// Reaching the pass score exactly is enough: 60 of 60 wins.
bool BattleManager::IsWin() const {
    return GetCurrentScore() >= BattleTable::Require().mPassScore;
}

void BattleManager::Fail() {
    // A second crash in the frame of the first (two wagons met in one pass, two linked cars
    // colliding) would settle the record again and overwrite its score with nothing.
    if (IsCrashed()) return;
    mIsGameOver = true;
    eng::Log::Info("失败");
    // The controller stops the train.
    EventManager::Raise(RunCrashed{});
    OnGetResult(BattleResultType::Fail);
}

void BattleManager::WinAnimationFinish() {
    // Marked before OnGetResult, so the record already carries it when the panel opens.
    battleResult->winAnimationFinish = true;
    OnGetResult(BattleResultType::Win);
    eng::Log::Info("【游戏胜利】");
}

void BattleManager::OnGetResult(BattleResultType result) {
    // The run is alive: a headless run stops as stuck when no level ends for a long while.
    eng::PlayProgress::LevelFinished();
    SetIsGaming(false);
    battleResult->InSettlement();
    // The hint closes and the main UI opens the panel of the result and the stage kind.
    EventManager::Raise(RunResultReached{result == BattleResultType::Win});
}

void BattleManager::Refresh() {
    EventManager::Raise(RunProgressChanged{});
}

void BattleManager::Visit(eng::FieldVisitor& v) {
    v.Field("isGaming", isGaming);
    v.Field("mIsGameOver", mIsGameOver);
}

}  // namespace Tovric
