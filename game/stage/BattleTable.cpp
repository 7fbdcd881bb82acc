#include "game/stage/BattleTable.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void BattleTable::Visit(eng::FieldVisitor& v) {
    v.Field("mBattleConfig", mBattleConfig);
    v.Field("mPassScore", mPassScore);
    v.Field("mScoreNodeRate", mScoreNodeRate);
    v.Field("mGoldStageProbability", mGoldStageProbability);
    v.Field("mResurrectionPageRate", mResurrectionPageRate);
    v.Field("mStageType", mStageType);
    v.Field("mStageNo", mStageNo);
    v.Field("mLoadedStage", mLoadedStage);
    v.Field("mMaxStageNo", mMaxStageNo);
    v.Field("mMaxGoldStageNo", mMaxGoldStageNo);
}

}  // namespace Tovric
