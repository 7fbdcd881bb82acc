#pragma once
// The short built-in motions that play while an animator is in a state of the same name:
//   "show"   pops in: scale 0 -> 1 with a small overshoot;
//   "showTR" pops in the same way while sliding in from the top-right;
//   "win"    a hop up and back down.
// Motions act on the object's local scale and position, relative to where they were when the
// state was entered, and put both back exactly when the state is left.
#include <glm/glm.hpp>
#include <string>

namespace eng {

class Transform;

struct ClipSettings {
    glm::vec3 showTROffset{0};  // where "showTR" starts from, relative to the rest position
    float winHopHeight = 0;
};

class ProceduralClip {
public:
    static bool Exists(const std::string& stateName);

    // Remembers the rest pose; does nothing for a state without a motion.
    void Begin(Transform& t, const std::string& stateName);
    // `progress` 0..1 through the motion.
    void Show(Transform& t, float progress, const ClipSettings& settings);
    void End(Transform& t);
    bool Playing() const { return mKind != Kind::None; }

private:
    enum class Kind { None, Show, ShowTR, Win };
    Kind mKind = Kind::None;
    glm::vec3 mRestScale{1};
    glm::vec3 mOffset{0};  // added to the position now; taken back before the next pose
};

}  // namespace eng
