#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {
UiPass::Point At(const UiRect& r, glm::vec2 p) {
    return {p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}};
}

std::vector<UiPass::Point> Box(const UiRect& r, float x0, float y0, float x1, float y1) {
    return {At(r, {x0, y0}), At(r, {x1, y0}), At(r, {x1, y1}), At(r, {x0, y1})};
}

// Where a ray from the centre, `angle` clockwise from straight up, leaves the rectangle.
glm::vec2 Edge(const UiRect& r, float angle) {
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const glm::vec2 d{std::sin(angle), -std::cos(angle)};  // y points down on screen
    const float tx = std::abs(d.x) > 1e-6f ? (r.width / 2) / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? (r.height / 2) / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
}
}  // namespace

std::vector<UiPass::Point> FilledShape(const UiRect& r, Image::FillMethod method, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || r.width <= 0 || r.height <= 0) return {};
    switch (method) {
        case Image::FillMethod::Horizontal:
            return Box(r, r.x, r.y, r.x + r.width * fill, r.y + r.height);
        case Image::FillMethod::Vertical:
            return Box(r, r.x, r.y + r.height * (1 - fill), r.x + r.width, r.y + r.height);
        case Image::FillMethod::Radial:
            break;
    }
    if (fill >= 1) return Box(r, r.x, r.y, r.x + r.width, r.y + r.height);
    const float end = fill * glm::two_pi<float>();
    // The corners' angles, so that the sector follows the edges exactly.
    const float a = std::atan2(r.width, r.height);
    std::vector<float> angles{0};
    for (float corner : {a, glm::pi<float>() - a, glm::pi<float>() + a, glm::two_pi<float>() - a})
        if (corner < end) angles.push_back(corner);
    angles.push_back(end);
    std::vector<UiPass::Point> fan{At(r, {r.x + r.width / 2, r.y + r.height / 2})};
    for (float angle : angles) fan.push_back(At(r, Edge(r, angle)));
    return fan;
}

void TurnShape(std::vector<UiPass::Point>& points, const UiRect& r, float turn) {
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float c = std::cos(turn), s = std::sin(turn);
    for (UiPass::Point& p : points) {
        const glm::vec2 d = p.position - centre;
        // y points down on the screen, so a counter-clockwise turn reads as this one.
        p.position = centre + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    }
}

}  // namespace eng
