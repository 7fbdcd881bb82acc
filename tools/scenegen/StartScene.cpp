#include "tools/scenegen/Scenes.h"

namespace scenegen {

// The scene the engine opens first: StartUp and the managers that live for the whole run.
// Everything under "Managers" survives the scene changes that follow.
SceneBuilder StartScene() {
    SceneBuilder s;
    s.Add("StartUp").Add("StartUp");
    s.Add("GameManager").Add("GameManager");
    Obj managers = s.Add("Managers");
    managers.Add("DonotDestory");
    s.Add("EventManager", managers).Add("EventManager");
    s.Add("DataManager", managers).Add("DataManager");
    s.Add("ConfigManager", managers)
        .Add("ConfigManager",
             {{"commonConfig", Asset("config/common.csv")}, {"stageConfig", Asset("config/stage.csv")}});
    // The counts of level scenes the game carries.
    s.Add("BattleTable", managers)
        .Add("BattleTable", {{"mMaxStageNo", kMaxStageNo}, {"mMaxGoldStageNo", kMaxGoldStageNo}});
    s.Add("GuiderManager", managers).Add("GuiderManager");
    return s;
}

}  // namespace scenegen
