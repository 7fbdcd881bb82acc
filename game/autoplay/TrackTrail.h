#pragma once
// The line a train lies on and will run along: the places its followers stand now, tail to
// head, then the track ahead as it is planned. Every wagon of a train keeps its distance
// behind the head along this line, so once the head has run s further, the wagon that stood
// at arc position a now stands at a + s.
#include <glm/glm.hpp>
#include <vector>

namespace Tovric {

class TrackTrail {
public:
    // Appends a point; arc positions grow by the straight distance from the last one.
    void Append(const glm::vec3& p);
    size_t Size() const { return mPoints.size(); }
    // Drops the points from `size` on: the plan goes back to what it was.
    void Truncate(size_t size);
    float Length() const { return mArc.empty() ? 0 : mArc.back(); }
    float ArcOf(size_t i) const { return mArc[i]; }

    // The point at arc position `arc`, clamped to the ends. `cursor` remembers where the last
    // look-up ended for look-ups that move forward; any value in 0..Size() works.
    glm::vec3 At(float arc, size_t& cursor) const;

private:
    static constexpr size_t kNearSteps = 8;
    std::vector<glm::vec3> mPoints;
    std::vector<float> mArc;
};

}  // namespace Tovric
