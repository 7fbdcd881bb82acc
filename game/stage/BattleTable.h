#pragma once
// Where the player stands in the level sequence: the kind and counter of the level being set
// up, the scenes that exist, and its tuning, read from the common configuration table.
#include <string>

#include "engine/scene/TextAsset.h"
#include "game/persistence/TuningSubscription.h"
#include "game/shell/Singleton.h"
#include "game/stage/BattleStageType.h"

namespace Tovric {

class BattleTable : public Singleton<BattleTable> {
    ENG_COMPONENT(BattleTable)
public:
    eng::TextAsset mBattleConfig;  // optional; its content is not read
    int mPassScore = 0;
    int mScoreNodeRate = 10;  // points per wagon shown; at least 1
    int mGoldStageProbability = 0;
    int mResurrectionPageRate = 0;
    BattleStageType mStageType = BattleStageType::NotInitYet;
    int mStageNo = 1;
    int mLoadedStage = 1;
    // The counter of the level whose scene is loaded. `mStageNo` moves on the moment a run is
    // won, while the won level is still on the screen; what names the level played reads this.
    int mLoadedStageNo = 1;
    int mMaxStageNo = 10;
    int mMaxGoldStageNo = 6;

    void Visit(eng::FieldVisitor& v) override;

    // Fixes the kind and counter of the next level.
    void SetupBattleTable();
    // The kind being played, or the gold roll when none is chosen yet (not stored).
    BattleStageType GetNeedLoadStageType();
    // The saved counter of that kind, at least 1.
    int StageNo();
    // The scene index for a kind from its saved counter; -1 for kinds without scenes.
    int ClampStageNo(BattleStageType stageType);
    int StageNoNeedLoad() { return ClampStageNo(GetNeedLoadStageType()); }
    std::string GetNeedLoadSceneName();
    std::string GetLoadedSceneName() const;
    void OnBattleSceneLoaded();
    void SaveData();
    void NextStage();
    void ClearCurrent() { mStageType = BattleStageType::NotInitYet; }
    // The pass score: the sum of the scores of the loaded level's pickups of its kind, trees for
    // a normal stage and gold pieces for a gold stage (counted by the level, which knows them);
    // left as it is for other kinds.
    void InitInBattleStage(int treeScores, int goldScores);

    // "Stage_", "Gold_", or nothing for other kinds.
    static std::string ScenePrefix(BattleStageType stageType);

protected:
    void Awake() override;

private:
    void ReadTuning(const ConfigManager& config);
    TuningSubscription mTuning;
};

}  // namespace Tovric
