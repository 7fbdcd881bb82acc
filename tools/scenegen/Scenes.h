#pragma once
// The scenes this tool writes, each described in its own file.
#include <functional>
#include <string>
#include <vector>

#include "tools/scenegen/SceneBuilder.h"

namespace scenegen {

struct SceneSpec {
    std::string file;  // under assets/scenes/
    std::function<SceneBuilder()> build;
};

const std::vector<SceneSpec>& AllScenes();

// The level scenes shipped (written by tools/levelgen): Stage_1 .. Stage_<kMaxStageNo> and
// Gold_1 .. Gold_<kMaxGoldStageNo>.
constexpr int kMaxStageNo = 30;
constexpr int kMaxGoldStageNo = 6;

SceneBuilder StartScene();
SceneBuilder LoadGameScene();
SceneBuilder MainUIScene();

}  // namespace scenegen
