#pragma once
// Wire shapes for looking inside a running game: anything may submit lines, spheres, boxes and
// arrows during a frame, and the renderer draws them over the scene in that same frame. Off by
// default (the setting "debug_overlay" turns it on at start, F3 toggles it in a window), and
// then every call is a cheap no-op.
//
// A frame's shapes stay readable until the next frame begins, so a test can step the engine and
// then look at what its components submitted; headless runs collect them just the same.
#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct DebugShape {
    // Line and Arrow run from a to b; WireSphere is centred on a with `radius`; WireBox is
    // centred on a with the size b.
    enum class Kind { Line, WireSphere, WireBox, Arrow } kind;
    glm::vec3 a, b;
    float radius;
    glm::vec4 color;
};

class DebugDraw {
public:
    static bool Enabled();
    // Turning it off drops whatever was pending.
    static void SetEnabled(bool on);
    static void Toggle();

    static void Line(glm::vec3 from, glm::vec3 to, glm::vec4 color);
    static void WireSphere(glm::vec3 center, float radius, glm::vec4 color);
    static void WireBox(glm::vec3 center, glm::vec3 size, glm::vec4 color);
    static void Arrow(glm::vec3 from, glm::vec3 to, glm::vec4 color);

    // Shapes submitted in the current frame (after Engine::Step: in the frame just run).
    static const std::vector<DebugShape>& Pending();
};

}  // namespace eng
