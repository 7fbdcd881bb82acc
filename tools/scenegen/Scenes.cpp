#include "tools/scenegen/Scenes.h"

namespace scenegen {

const std::vector<SceneSpec>& AllScenes() {
    static const std::vector<SceneSpec> scenes = [] {
        std::vector<SceneSpec> all = {
            {"Start.json", StartScene},
            {"LoadGame.json", LoadGameScene},
            {"MainUI.json", MainUIScene},
        };
        for (auto& [file, scene] : LevelScenes()) all.push_back({file, [scene] { return scene; }});
        return all;
    }();
    return scenes;
}

}  // namespace scenegen
