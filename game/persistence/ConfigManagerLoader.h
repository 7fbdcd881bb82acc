#pragma once
// Makes sure a ConfigManager exists, for scenes that may be opened without the start scene.
// The manager it adds has no tables, so it prepares the save data and reads no tuning.
#include "engine/core/Component.h"

namespace Tovric {

class ConfigManagerLoader : public eng::Component {
    ENG_COMPONENT(ConfigManagerLoader)
protected:
    void Awake() override;
};

}  // namespace Tovric
