#pragma once
// Where the player stands in the level sequence: the kind and counter of the level being set
// up, the scenes that exist, and the tuning the common configuration table writes at start.
#include "engine/scene/TextAsset.h"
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
    int mMaxStageNo = 10;
    int mMaxGoldStageNo = 6;

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
