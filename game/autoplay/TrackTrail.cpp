#include "game/autoplay/TrackTrail.h"

#include <algorithm>

namespace Tovric {

void TrackTrail::Append(const glm::vec3& p) {
    mArc.push_back(mPoints.empty() ? 0 : mArc.back() + glm::length(p - mPoints.back()));
    mPoints.push_back(p);
}

void TrackTrail::Truncate(size_t size) {
    mPoints.resize(std::min(size, mPoints.size()));
    mArc.resize(mPoints.size());
}

glm::vec3 TrackTrail::At(float arc, size_t& cursor) const {
    if (mPoints.empty()) return glm::vec3(0);
    if (arc <= mArc.front()) return mPoints.front();
    if (arc >= mArc.back()) return mPoints.back();
    // The segment is the one starting at the last point whose arc position is not past `arc`:
    // a few steps on from the cursor for look-ups that move forward, else searched for (a
    // cursor left far behind, or a new one, would otherwise walk the whole trail).
    cursor = std::min(cursor, mPoints.size() - 1);
    size_t steps = 0;
    if (mArc[cursor] <= arc)
        while (cursor + 1 < mPoints.size() && mArc[cursor + 1] <= arc && steps++ < kNearSteps) ++cursor;
    if (mArc[cursor] > arc || (cursor + 1 < mPoints.size() && mArc[cursor + 1] <= arc))
        cursor = static_cast<size_t>(std::upper_bound(mArc.begin(), mArc.end(), arc) - mArc.begin()) - 1;
    const float span = mArc[cursor + 1] - mArc[cursor];
    const float t = span > 0 ? (arc - mArc[cursor]) / span : 0;
    return mPoints[cursor] + t * (mPoints[cursor + 1] - mPoints[cursor]);
}

}  // namespace Tovric
