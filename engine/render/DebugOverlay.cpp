/*
 * Gathers the debug view's text lines and frame times, and turns colliders into debug lines. The
 * sources and times are function-local statics shared by the class's methods, built on first use,
 * so registering needs no instance. RecordFrameTime feeds the history that Collect averages and
 * FrameTimes exposes. SubmitColliderShapes keeps no state here: it reads the current engine's
 * physics world and hands shapes to DebugDraw.
 */
#include "engine/render/DebugOverlay.h"

#include <cstdio>
#include <numeric>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugLines.h"

namespace eng {

namespace {
struct Registered {
    int handle;
    DebugOverlay::Source source;
};
std::vector<Registered>& Sources() {
    static std::vector<Registered> s;
    return s;
}
std::deque<float>& Times() {
    static std::deque<float> t;
    return t;
}
// Counts up from 1 and is not reset by Clear, so an old handle cannot remove a source added later.
int gNextHandle = 1;

// Output beyond 127 characters is cut off, not overrun.
std::string Format(const char* pattern, double a, double b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

void Edges(const WorldShape& box, const glm::vec4& color) {
    // Each set bit of i picks the positive half size along one axis: corner 5 (bits 0 and 2) lies
    // at +x, -y, +z in the box's own axes.
    auto corner = [&](int i) {
        return box.center + box.axes[0] * (i & 1 ? box.halfSize.x : -box.halfSize.x) +
               box.axes[1] * (i & 2 ? box.halfSize.y : -box.halfSize.y) +
               box.axes[2] * (i & 4 ? box.halfSize.z : -box.halfSize.z);
    };
    ForEachBoxEdge(corner, [&](const glm::vec3& a, const glm::vec3& b) { DebugDraw::Line(a, b, color); });
}
}  // namespace

int DebugOverlay::AddSource(Source source) {
    Sources().push_back({gNextHandle, std::move(source)});
    return gNextHandle++;
}

void DebugOverlay::RemoveSource(int handle) {
    std::erase_if(Sources(), [handle](const Registered& r) { return r.handle == handle; });
}

std::vector<std::string> DebugOverlay::Collect() {
    std::vector<std::string> lines;
    const auto& times = Times();
    if (!times.empty()) {
        const float last = times.back();
        const float mean = std::accumulate(times.begin(), times.end(), 0.0f) / static_cast<float>(times.size());
        lines.push_back(Format("frame %.1f ms, mean %.1f ms", last, mean));
    }
    // With no current engine the counts are left out, but the sources below still run.
    if (const Engine* engine = Engine::CurrentOrNull()) {
        size_t components = 0;
        const auto objects = engine->AllObjects();
        for (const SceneObject* o : objects) components += o->Components().size();
        lines.push_back("frame " + std::to_string(engine->FrameCount()) + ", objects " +
                        std::to_string(objects.size()) + ", components " + std::to_string(components));
    }
    // A copy: a source may add or remove sources.
    const auto sources = Sources();
    // Each source gets its own guard, so one failure does not stop those after it; lines it had
    // already added stay.
    for (const Registered& r : sources) Guard::Run("debug overlay source", [&] { r.source(lines); });
    return lines;
}

void DebugOverlay::RecordFrameTime(float milliseconds) {
    auto& t = Times();
    t.push_back(milliseconds);
    while (t.size() > kFrameHistory) t.pop_front();
}

const std::deque<float>& DebugOverlay::FrameTimes() {
    return Times();
}

void DebugOverlay::Clear() {
    Sources().clear();
    Times().clear();
}

void SubmitColliderShapes() {
    if (!DebugDraw::Enabled()) return;
    Engine* engine = Engine::CurrentOrNull();
    const PhysicsWorld* world = engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
    if (!world) return;
    for (const Collider* c : world->Colliders()) {
        // Triggers are opaque orange, solid colliders a translucent grey.
        const glm::vec4 color = c->isTrigger ? glm::vec4(1.0f, 0.55f, 0.1f, 1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.6f);
        const WorldShape s = c->Shape();
        if (s.kind == WorldShape::Kind::Sphere)
            DebugDraw::WireSphere(s.center, s.radius, color);
        else
            Edges(s, color);
    }
}

}  // namespace eng
