#pragma once
// The look rotations that placement blends between, kept per vertex of a branch. Every wagon
// that passes a vertex, in either direction, needs the same two rotations there, and working
// one out (two cross products, a matrix to quaternion conversion) costs more than the rest of
// a placement. Each kept rotation carries the very vectors it was made from and is used only
// while they match bit for bit, so a rebuilt or edited branch can never be served a stale one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/math/SameBits.h"

class VertexFrames {
public:
    // look(facing * tangent, up), from the slot for vertex `i` facing `facing` (+1 or -1): the
    // slot stands for the facing, so the tangent itself is what is checked. The reference holds
    // until At is asked for a later vertex (which may make room for more).
    template <class Look>
    const glm::quat& At(size_t i, float facing, const glm::vec3& tangent, const glm::vec3& up, bool flat, Look&& look) {
        const size_t slot = 2 * i + (facing > 0 ? 0 : 1);
        if (slot >= mFrames.size()) mFrames.resize(slot + 1);
        Frame& f = mFrames[slot];
        if (!f.valid || f.flat != flat || !eng::SameBits(f.tangent, tangent) || !eng::SameBits(f.up, up)) {
            f = Frame{tangent, up, look(facing * tangent, up), flat, true};
        }
        return f.rotation;
    }

private:
    struct Frame {
        glm::vec3 tangent{0}, up{0};
        glm::quat rotation{1, 0, 0, 0};
        bool flat = false;  // made by the 2D convention
        bool valid = false;
    };
    std::vector<Frame> mFrames;
};
