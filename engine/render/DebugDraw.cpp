#include "engine/render/DebugDraw.h"

#include "engine/core/Time.h"

namespace eng {

namespace {
bool gEnabled = false;
std::vector<DebugShape> gShapes;
// The frame the pending shapes belong to: the first read or submission in a later frame starts
// the list afresh, which clears it once per frame without the engine having to call us.
long gFrame = -1;

void StartFrameIfNew() {
    const long frame = Time::FrameCount();
    if (frame == gFrame) return;
    gFrame = frame;
    gShapes.clear();
}

void Submit(const DebugShape& shape) {
    if (!gEnabled) return;
    StartFrameIfNew();
    gShapes.push_back(shape);
}
}  // namespace

bool DebugDraw::Enabled() {
    return gEnabled;
}

void DebugDraw::SetEnabled(bool on) {
    gEnabled = on;
    if (!on) gShapes.clear();
}

void DebugDraw::Toggle() {
    SetEnabled(!gEnabled);
}

void DebugDraw::Line(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
    Submit({DebugShape::Kind::Line, from, to, 0.0f, color});
}

void DebugDraw::WireSphere(glm::vec3 center, float radius, glm::vec4 color) {
    Submit({DebugShape::Kind::WireSphere, center, glm::vec3(0), radius, color});
}

void DebugDraw::WireBox(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    Submit({DebugShape::Kind::WireBox, center, size, 0.0f, color});
}

void DebugDraw::Arrow(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
    Submit({DebugShape::Kind::Arrow, from, to, 0.0f, color});
}

const std::vector<DebugShape>& DebugDraw::Pending() {
    StartFrameIfNew();
    return gShapes;
}

}  // namespace eng
