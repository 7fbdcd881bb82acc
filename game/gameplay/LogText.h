#pragma once
// How the game's debug lines write numbers and vectors: floats in their shortest general form
// ("2", "-85.3"), vectors as "(x.xx, y.yy, z.zz)".
#include <glm/glm.hpp>
#include <string>

namespace Tovric {

struct LogText {
    static std::string Of(float value);
    static std::string Of(const glm::vec3& value);
};

}  // namespace Tovric
