#pragma once
// What a tapped 3D object raises: an event wired in the scene, called with the item's name.
#include <string>

#include "engine/scene/WiredEvent.h"

namespace Tovric {

class RayCastItemCallBack : public eng::WiredEventOf<std::string> {};

}  // namespace Tovric
