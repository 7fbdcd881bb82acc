#pragma once
// Marks its object to survive every scene change (the start scene's managers, the overlay).
#include "engine/core/Component.h"

namespace Tovric {

class DonotDestory : public eng::Component {
    ENG_COMPONENT(DonotDestory)
protected:
    void Awake() override { GetObject()->MarkPersistent(); }
};

}  // namespace Tovric
