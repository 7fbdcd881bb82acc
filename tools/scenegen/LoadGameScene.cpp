#include "tools/scenegen/Scenes.h"

namespace scenegen {

// The loading scene: shows the overlay and asks for the main UI scene.
SceneBuilder LoadGameScene() {
    SceneBuilder s;
    s.Add("LoadGame");
    return s;
}

}  // namespace scenegen
