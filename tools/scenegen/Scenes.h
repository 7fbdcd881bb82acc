#pragma once
// The scenes this tool writes, each described in its own file.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/scenegen/SceneBuilder.h"

namespace scenegen {

struct SceneSpec {
    std::string file;  // under assets/scenes/
    std::function<SceneBuilder()> build;
};

const std::vector<SceneSpec>& AllScenes();

// The level scenes shipped: Stage_1 .. Stage_<kMaxStageNo> and Gold_1 .. Gold_<kMaxGoldStageNo>.
constexpr int kMaxStageNo = 3;
constexpr int kMaxGoldStageNo = 1;

SceneBuilder StartScene();
// The placeholder level scenes, by file name.
std::vector<std::pair<std::string, SceneBuilder>> LevelScenes();
SceneBuilder LoadGameScene();
SceneBuilder MainUIScene();

}  // namespace scenegen
