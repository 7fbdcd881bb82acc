#include "tools/scenegen/Scenes.h"

namespace scenegen {

// The scene the engine opens first: StartUp and the managers that live for the whole run.
SceneBuilder StartScene() {
    SceneBuilder s;
    s.Add("StartUp").Add("StartUp");
    s.Add("GameManager").Add("GameManager");
    Obj managers = s.Add("Managers");
    managers.Add("DonotDestory");
    s.Add("EventManager", managers).Add("EventManager");
    return s;
}

}  // namespace scenegen
