#include "tools/levelgen/LevelView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "game/gameplay/PlayerController.h"
#include "tools/levelgen/LevelError.h"

namespace levelgen {

namespace {

// The game's own camera on a screen of the given shape, so that the view measured here is the
// one drawn. The screen's size is the engine's, restored when the probe goes.
class Probe {
public:
    explicit Probe(float aspect) : mWidth(eng::Screen::Width()), mHeight(eng::Screen::Height()) {
        constexpr float kHeight = 19500;  // 9:19.5 in whole pixels
        eng::Screen::SetSize(static_cast<int>(std::lround(kHeight * aspect)), static_cast<int>(kHeight));
        mObject = eng::Engine::Current().CreateObject("view probe");
        mCamera = mObject->AddComponent<eng::Camera>();
    }
    ~Probe() { eng::Screen::SetSize(mWidth, mHeight); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    glm::vec2 Seen(const CameraDesc& c, const glm::vec3& head) {
        const TrackPlace place = LevelView::CameraFor(c, head);
        mObject->GetTransform().SetPosition(place.position);
        mObject->GetTransform().SetRotation(place.rotation);
        const glm::vec3 v = mCamera->WorldToViewportPoint(head);
        // Behind the camera nothing shows: call it off the view.
        return v.z > 0 ? glm::vec2(v.x, v.y) : glm::vec2(-1, -1);
    }

private:
    int mWidth, mHeight;
    eng::SceneObject* mObject = nullptr;
    eng::Camera* mCamera = nullptr;
};

bool Inside(float v) {
    return v >= LevelView::kMargin && v <= 1 - LevelView::kMargin;
}

std::string Percent(float share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

}  // namespace

TrackPlace LevelView::CameraFor(const CameraDesc& c, const glm::vec3& head) {
    const float z = std::max(head.z - c.back, Tovric::PlayerController::kDefaultCameraMoveMinZ);
    // The follower settles where the head is on the middle row: as high above it as the pitch
    // needs over the distance along Z.
    const float height = (head.z - z) * std::tan(glm::radians(c.pitch));
    return {{c.x, head.y + height, z}, eng::EulerToQuat({c.pitch, 0, 0})};
}

glm::vec2 LevelView::Seen(const CameraDesc& camera, const glm::vec3& head, float aspect) {
    return Probe(aspect).Seen(camera, head);
}

namespace {

std::string CameraLine(const CameraDesc& c) {
    return c.at.line > 0 ? "the camera at " + c.at.Text() : "the default camera (no 'camera' line)";
}

}  // namespace

void LevelView::Check(const LevelDescription& level, const LevelTrack& track) {
    Probe probe(kNarrowestAspect);
    std::vector<std::string> problems;
    const CameraDesc& c = level.camera;
    // A camera placed well off that height would swing up or down as the level starts.
    const float settled = c.back * std::tan(glm::radians(c.pitch));
    if (!(c.back > 0 && c.pitch > 0 && c.pitch < 90))
        problems.push_back(c.at.Text() + ": the camera must look down (pitch between 0 and 90) from behind the head");
    else if (std::fabs(c.height - settled) > 0.1f * settled)
        problems.push_back(c.at.Text() + ": a camera " + Decimal(c.back) + " back at a pitch of " + Decimal(c.pitch) +
                           " settles " + Decimal(settled) + " above the head, not " + Decimal(c.height));
    if (!problems.empty()) throw LevelError(std::move(problems));
    for (const BranchDesc& b : level.branches)
        for (const glm::vec3& p : track.Data().DictBranches.At(b.key).Vertices) {
            const glm::vec2 v = probe.Seen(level.camera, p);
            if (Inside(v.x) && Inside(v.y)) continue;
            problems.push_back(b.at.Text() + ": branch " + std::to_string(b.key) + " leaves the view at (" +
                               Decimal(p.x) + " " + Decimal(p.z) + "): with the head there it shows " + Percent(v.x) +
                               " across and " + Percent(v.y) + " up the narrowest screen (9:19.5), " + "outside " +
                               Percent(kMargin) + ".." + Percent(1 - kMargin) + "; narrow the track or move " +
                               CameraLine(c));
            break;
        }
    if (!problems.empty()) throw LevelError(std::move(problems));
}

float LevelView::Reach(const LevelDescription& level, const LevelTrack& track) {
    Probe probe(kNarrowestAspect);
    float reach = 0;
    for (const BranchDesc& b : level.branches)
        for (const glm::vec3& p : track.Data().DictBranches.At(b.key).Vertices)
            reach = std::max(reach, std::fabs(probe.Seen(level.camera, p).x - 0.5f) * 2);
    return reach;
}

}  // namespace levelgen
