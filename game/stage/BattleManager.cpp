#include "game/stage/BattleManager.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainNode.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/services/AppsflyerManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void BattleManager::Update() {
    // The progress display follows the score continuously while the run is on.
    if (isGaming) Refresh();
}

void BattleManager::OnBattleStart() {
    const BattleTable& table = BattleTable::Require();
    AppsflyerManager::Require().Tracking_Level("start", std::to_string(table.mStageNo));
    // The bonus level's fanfare greets its run, not the run going on after a continue.
    if (table.mStageType == BattleStageType::Gold && !mIsGameOver) {
        const PlayerController* player = PlayerController::mInstance.Get();
        AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(AudioType::GoldStageStart),
                                          player ? player->GetTransform().Position() : glm::vec3(0));
    }
    SetIsGaming(true);
    MainUI::Require().homePanel->OnBattleStart();
    GuiderManager::Require().needListen = true;
    PlayerTrainDelegete& steering = PlayerTrainDelegete::Require();
    if (!steering.OnStopAtPos)
        steering.OnStopAtPos = [] {
            AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(AudioType::TrainStopAtPos),
                                              PlayerController::mInstance->mTrainHead->GetTransform().Position());
        };
}

void BattleManager::AddScore(int addScore) {
    battleResult->score += addScore;
    eng::Log::Info("加分：" + std::to_string(addScore) + "，加分后：" + std::to_string(battleResult->score));
}

float BattleManager::GetCurrentRate() const {
    const int pass = BattleTable::Require().mPassScore;
    if (pass <= 0) return 0;
    return float(GetCurrentScore()) / float(pass);
}

int BattleManager::GetTrainBodyCount() const {
    const int rate = BattleTable::Require().mScoreNodeRate;
    if (rate < 1) throw std::runtime_error("BattleTable.mScoreNodeRate must be at least 1, is " + std::to_string(rate));
    return battleResult->score / rate;
}

bool BattleManager::IsWin() const {
    return GetCurrentScore() >= BattleTable::Require().mPassScore;
}

void BattleManager::Fail() {
    // A second crash in the frame of the first (two wagons met in one pass, two linked cars
    // colliding) would settle the record again and overwrite its score with nothing.
    if (IsCrashed()) return;
    mIsGameOver = true;
    eng::Log::Info("失败");
    PlayerController::mInstance->StopTrain();
    OnGetResult(BattleResultType::Fail);
}

void BattleManager::WinAnimationFinish() {
    battleResult->winAnimationFinish = true;
    OnGetResult(BattleResultType::Win);
    eng::Log::Info("【游戏胜利】");
}

void BattleManager::OnGetResult(BattleResultType result) {
    SetIsGaming(false);
    battleResult->InSettlement();
    GuiderManager::Require().OperateActing();
    MainUI& ui = MainUI::Require();
    BattleResultPanel* panel = nullptr;
    if (result == BattleResultType::Fail) {
        panel = ui.failPanel.Get();
    } else {
        const BattleStageType kind = BattleTable::Require().mStageType;
        if (kind == BattleStageType::Stage) panel = ui.stageWinPanel.Get();
        if (kind == BattleStageType::Gold) panel = ui.goldWinPanel.Get();
        if (kind != BattleStageType::Stage && kind != BattleStageType::Gold) return;
    }
    if (!panel) throw eng::NullReference("MainUI has no result panel for this result");
    panel->result = battleResult;
    panel->Open();
}

void BattleManager::InitTrain(TrainNode* head) {
    trainHead = head;
    head->UpdateVisible();
    BattleTable::Require().InitInBattleStage();
    mIsGameOver = false;
}

int BattleManager::GetTrainNodeIndex(const TrainNode* node) const {
    if (!node) return -1;
    if (node->NodeType == TrainNodeType::Head) return 0;
    if (trainHead && trainHead->nextNode.Get() == node) return 1;
    return 2;
}

void BattleManager::Refresh() {
    for (const auto& panel : MainUI::Require().battleProgressPanels) panel->Refresh();
}

void BattleManager::Visit(eng::FieldVisitor& v) {
    v.Field("isGaming", isGaming);
    v.Field("mIsGameOver", mIsGameOver);
}

}  // namespace Tovric
