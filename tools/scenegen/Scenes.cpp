/*
 * Pairs each scene's file name with its builder function, in a table built on first use.
 */
#include "tools/scenegen/Scenes.h"

namespace scenegen {

const std::vector<SceneSpec>& AllScenes() {
    static const std::vector<SceneSpec> scenes = {
        {"Start.json", StartScene},
        {"LoadGame.json", LoadGameScene},
        {"MainUI.json", MainUIScene},
    };
    return scenes;
}

}  // namespace scenegen
