/*
 * Decides which level comes next and keeps the player's place in the Battle save group. The kind
 * in mStageType steers the choice of counter, scene prefix and pass score, while the scene index
 * is worked out from the saved counter, not from mStageNo. SetupBattleTable has to run before the
 * scene name is asked for, and ClearCurrent before a new kind can be chosen. A win moves the
 * counter on through NextStage, which saves it at once.
 */
#include "game/stage/BattleTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "game/persistence/BexTools.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/DataManager.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

// The saved counters, read through their rules (whole numbers of at least 1).
int SavedNumber(const std::string& key) {
    return DataManager::Require().IntData("Battle", key);
}

}  // namespace

void BattleTable::Awake() {
    Singleton::Awake();
    if (IsInstance()) mTuning.Start([this](const ConfigManager& config) { ReadTuning(config); });
}

// A key the table lacks leaves its field at the value it had.
void BattleTable::ReadTuning(const ConfigManager& config) {
    if (auto v = config.CommonValue(StringManager::CollectTreeIncreaseCarriage)) mScoreNodeRate = *v;
    if (auto v = config.CommonValue(StringManager::GoldStageProbability)) mGoldStageProbability = *v;
    if (auto v = config.CommonValue(StringManager::ResurrectionPageRules)) mResurrectionPageRate = *v;
    eng::Log::Info("【Battletable】" + std::to_string(mStageNo));
}

void BattleTable::SetupBattleTable() {
    // The kind is set first because StageNo asks for it again: while it is unset that would be a
    // second roll, which could pair one kind with the other's counter.
    mStageType = GetNeedLoadStageType();
    mStageNo = StageNo();
}

BattleStageType BattleTable::GetNeedLoadStageType() {
    // A chosen kind is returned without a roll; while it is NotInitYet, each call decides afresh.
    if (mStageType != BattleStageType::NotInitYet) return mStageType;
    const auto savedKind = BattleStageType(DataManager::Require().IntData("Battle", "mStageType"));
    const int savedNo = SavedNumber("mStageNo");
    // A gold stage is never followed by another, and stage 1 is never preceded by one.
    if (savedKind == BattleStageType::Gold || savedNo < 2) return BattleStageType::Stage;
    const auto* row = ConfigManager::Require().GetStageConfig(ClampStageNo(savedKind), BattleStageType::Stage);
    if (!row || row->size() < 4) {
        eng::Log::Error("【配置文件数据读取错误】");
        return BattleStageType::NotInitYet;
    }
    // The size check above covers this fourth column. A value of -1 rules a gold stage out before
    // any roll.
    const int chance = (*row)[3];
    if (chance == -1) return BattleStageType::Stage;
    const int roll = eng::Random::Range(1, 100);
    return BexTools::Between(roll, 1, chance) ? BattleStageType::Gold : BattleStageType::Stage;
}

int BattleTable::StageNo() {
    int saved = 1;
    switch (GetNeedLoadStageType()) {
        case BattleStageType::Gold:
            saved = SavedNumber("mGoldStageNo");
            break;
        case BattleStageType::Stage:
            saved = SavedNumber("mStageNo");
            break;
        default:
            break;
    }
    return std::max(1, saved);
}

int BattleTable::ClampStageNo(BattleStageType stageType) {
    // Gold stages stay at the last scene instead of cycling: counter 9 with 6 scenes gives 6. The
    // inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    if (stageType == BattleStageType::Gold)
        return std::clamp(SavedNumber("mGoldStageNo"), 1, std::max(1, mMaxGoldStageNo));
    if (stageType != BattleStageType::Stage) return -1;
    // Keeps a count of 0 from reaching the remainder below, which would divide by it.
    if (mMaxStageNo < 1)
        throw std::runtime_error("BattleTable.mMaxStageNo must be at least 1, is " + std::to_string(mMaxStageNo));
    const int n = SavedNumber("mStageNo");
    if (n <= mMaxStageNo) return n;
    // Past the last scene the stages replay scenes 10 to mMaxStageNo - 1, the later and
    // harder ones. A build with ten scenes or fewer has no such range: it cycles through all.
    if (mMaxStageNo <= 10) return 1 + (n - 1) % mMaxStageNo;
    // With 15 scenes, counter 16 gives 10, counter 20 gives 10 + 4 % 5 = 14, and counter 21 starts
    // again at 10.
    return 10 + (n - mMaxStageNo - 1) % (mMaxStageNo - 10);
}

std::string BattleTable::ScenePrefix(BattleStageType stageType) {
    switch (stageType) {
        case BattleStageType::Stage:
            return StringManager::mBattleScenePrefix;
        case BattleStageType::Gold:
            return StringManager::mBattleGoldScenePrefix;
        default:
            return "";
    }
}

std::string BattleTable::GetNeedLoadSceneName() {
    return ScenePrefix(mStageType) + std::to_string(ClampStageNo(GetNeedLoadStageType()));
}

std::string BattleTable::GetLoadedSceneName() const {
    return ScenePrefix(mStageType) + std::to_string(mLoadedStage);
}

void BattleTable::OnBattleSceneLoaded() {
    // Past the last scene the two numbers differ: normal counter 18 with 15 scenes gives index 12,
    // while mLoadedStageNo is 18.
    mLoadedStage = ClampStageNo(GetNeedLoadStageType());
    mLoadedStageNo = mStageNo;
    SaveData();
    eng::Log::Info("【已经加载】" + std::to_string(mLoadedStage));
}

void BattleTable::SaveData() {
    DataManager& data = DataManager::Require();
    // Only the current kind's counter is written, so a gold stage leaves the normal one where it
    // was. The kind is saved too, because the next choice reads it to avoid two gold stages in a
    // row.
    if (mStageType == BattleStageType::Gold) data.AddData("Battle.mGoldStageNo", std::to_string(mStageNo), "");
    if (mStageType == BattleStageType::Stage) data.AddData("Battle.mStageNo", std::to_string(mStageNo), "");
    data.AddData("Battle.mStageType", std::to_string(int(mStageType)), "");
    data.SaveDataItem("Battle", StringManager::mBattleFile);
}

void BattleTable::NextStage() {
    // A plain + 1 would overflow at the largest int. mStageType stays, so the counter saved is
    // that of the kind just played.
    mStageNo = eng::SaturatingAdd(mStageNo, 1);
    SaveData();
}

void BattleTable::InitInBattleStage(int treeScores, int goldScores) {
    if (mStageType == BattleStageType::Stage) mPassScore = treeScores;
    if (mStageType == BattleStageType::Gold) mPassScore = goldScores;
}

void BattleTable::Visit(eng::FieldVisitor& v) {
    v.Field("mBattleConfig", mBattleConfig);
    v.Field("mPassScore", mPassScore);
    v.Field("mScoreNodeRate", mScoreNodeRate);
    v.Field("mGoldStageProbability", mGoldStageProbability);
    v.Field("mResurrectionPageRate", mResurrectionPageRate);
    v.Field("mStageType", mStageType);
    v.Field("mStageNo", mStageNo);
    v.Field("mLoadedStage", mLoadedStage);
    v.Field("mLoadedStageNo", mLoadedStageNo);
    v.Field("mMaxStageNo", mMaxStageNo);
    v.Field("mMaxGoldStageNo", mMaxGoldStageNo);
}

}  // namespace Tovric
