#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
#include <glm/glm.hpp>

namespace eng {

struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Lower and left edges belong to the rectangle, upper and right ones do not, so that a
    // point on the line between two neighbours is in exactly one of them.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
