#pragma once
// The start scene's first step: hands over to the loading scene, which replaces the start
// scene; only persistent objects come along.
#include "engine/core/Component.h"

namespace Tovric {

class StartUp : public eng::Component {
    ENG_COMPONENT(StartUp)
protected:
    void Start() override;
};

}  // namespace Tovric
