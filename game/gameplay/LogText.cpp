/*
 * Turns floats and vectors into text for log lines, a float keeping at most six significant
 * digits.
 */
#include "game/gameplay/LogText.h"

#include <cstdio>
#include <sstream>

namespace Tovric {

std::string LogText::Of(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string LogText::Of(const glm::vec3& value) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", value.x, value.y, value.z);
    return text;
}

}  // namespace Tovric
