#pragma once
// Which pointer axis drives a drag behaviour, and which local axis it moves or turns about.
#include <glm/glm.hpp>

namespace Tovric {

enum class ActionAxis { x = 0, y = 1, z = 2 };

inline glm::vec3 AxisVector(ActionAxis a) {
    glm::vec3 v(0);
    v[static_cast<int>(a)] = 1;
    return v;
}

}  // namespace Tovric
