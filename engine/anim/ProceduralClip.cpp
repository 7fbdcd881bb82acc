/*
 * Poses an object from a remembered rest scale and the offset now added to its position. Begin
 * stores the rest, Show sets the pose for a given progress, and End takes it back. Each pose
 * depends on progress alone, not on the one before. The same Transform must be passed from Begin
 * to End.
 */
#include "engine/anim/ProceduralClip.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace eng {

// Keep these names in step with the ones Begin accepts.
bool ProceduralClip::Exists(const std::string& stateName) {
    return stateName == "show" || stateName == "showTR" || stateName == "win";
}

void ProceduralClip::Begin(Transform& t, const std::string& stateName) {
    // Must come before the rest scale is read, or a motion cut short would leave its half-grown
    // scale as the new rest.
    End(t);
    if (stateName == "show")
        mKind = Kind::Show;
    else if (stateName == "showTR")
        mKind = Kind::ShowTR;
    else if (stateName == "win")
        mKind = Kind::Win;
    else
        return;
    mRestScale = t.LocalScale();
    mOffset = glm::vec3(0);
}

void ProceduralClip::Show(Transform& t, float progress, const ClipSettings& settings) {
    if (!Playing()) return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    float scale = 1;
    glm::vec3 offset(0);
    switch (mKind) {
        case Kind::Show:
            scale = EaseAt(Ease::OutBack, p);
            break;
        case Kind::ShowTR:
            scale = EaseAt(Ease::OutBack, p);
            offset = settings.showTROffset * (1 - EaseAt(Ease::OutQuad, p));
            break;
        case Kind::Win:
            // A parabola: 0 at both ends, 0.75 of the hop height at p = 0.25 and all of it at p =
            // 0.5.
            offset = glm::vec3(0, settings.winHopHeight * 4 * p * (1 - p), 0);
            break;
        case Kind::None:
            break;
    }
    // Offsets are applied as a change, so that whatever moves the object meanwhile is kept.
    t.SetLocalPosition(t.LocalPosition() - mOffset + offset);
    mOffset = offset;
    // Scale is set outright from the rest, so unlike position it overrides changes made elsewhere
    // during the motion.
    t.SetLocalScale(mRestScale * scale);
}

void ProceduralClip::End(Transform& t) {
    if (!Playing()) return;
    t.SetLocalPosition(t.LocalPosition() - mOffset);
    t.SetLocalScale(mRestScale);
    mOffset = glm::vec3(0);
    mKind = Kind::None;
}

}  // namespace eng
