#include "tools/scenegen/Scenes.h"

namespace scenegen {

// The loading scene: shows the overlay and asks for the main UI scene.
SceneBuilder LoadGameScene() {
    SceneBuilder s;
    // The scenes load within a few frames, so the bar fills in one: a slower fill would never
    // show its target before the first level is in.
    s.Add("LoadGame").Add("LoadGame", {{"mSpeed", 100}});
    return s;
}

}  // namespace scenegen
