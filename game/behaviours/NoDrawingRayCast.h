#pragma once
// An invisible touch area: a UI graphic that draws nothing but still catches the pointer, so a
// panel can take taps and drags over a region without a see-through picture.
#include "engine/ui/Graphic.h"

namespace Tovric {

class NoDrawingRayCast : public eng::Graphic {
    ENG_COMPONENT(NoDrawingRayCast)
};

}  // namespace Tovric
