#pragma once
// What the player sees of a level on the narrowest phone the game supports. The camera never
// moves sideways: the player controller keeps it a fixed distance behind the head along Z (never
// below its lowest Z) and the camera follower raises or lowers it until the head sits on the
// middle row of the view. So wherever the head runs, the track under it must lie inside the
// view, and with it the whole width of the level at that depth.
#include <glm/glm.hpp>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelTrack.h"

namespace levelgen {

class LevelView {
public:
    // The narrowest screen shape supported, width over height (9:19.5).
    static constexpr float kNarrowestAspect = 9.0f / 19.5f;
    // The head must keep this share of the view's width or height away from each edge.
    static constexpr float kMargin = 0.05f;

    // Where the camera settles while the head stands at `head`: the camera line's X, its
    // distance behind the head (clamped to the controller's lowest Z), and high enough to put
    // the head on the middle row.
    static TrackPlace CameraFor(const CameraDesc& camera, const glm::vec3& head);
    // The head's place in the view (0..1 across and up) from that camera, at `aspect`.
    static glm::vec2 Seen(const CameraDesc& camera, const glm::vec3& head, float aspect);

    // Throws LevelError naming the branch's line and the first point on it that leaves the view
    // at the narrowest aspect. Needs a current engine.
    static void Check(const LevelDescription& level, const LevelTrack& track);
    // How far across the view the track reaches at the narrowest aspect: the largest distance of
    // any track point from the view's middle, as a share of half the view's width (1 is the edge).
    static float Reach(const LevelDescription& level, const LevelTrack& track);
};

}  // namespace levelgen
