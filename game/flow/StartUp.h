#pragma once
// The start scene's first step: hands over to the loading scene, which replaces the start
// scene; only persistent objects come along.
#include "engine/core/Component.h"

namespace Tovric {

class StartUp : public eng::Component {
    ENG_COMPONENT(StartUp)
public:
    // Throws std::runtime_error when the setting "start_scene" names a level scene ("Stage_1",
    // "Gold_2"): nothing would load the data, the tables or the UI, and the level would run
    // for ever without a game around it.
    static void CheckStartScene();
    // Reads the scene files of the first frames ahead, on a thread of their own, while the
    // window opens: the start scene and, from the game's own start scene, the loading scene and
    // the main UI it loads.
    static void ReadScenesAhead();

    static constexpr const char* kLoadingScene = "Scenes/LoadGame";

protected:
    void Start() override;
};

}  // namespace Tovric
