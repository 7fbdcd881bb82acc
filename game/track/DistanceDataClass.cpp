#include "game/track/DistanceDataClass.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"
#include "game/track/VeltraData.h"

namespace DistanceDataClass {

namespace {
SegmentSearch gSearch = &FindSegment;
bool gKeepFrames = true;
}  // namespace

// Placement reads index i + 1 in these lists, so it runs this check before any access.
void CheckPlaceable(const Branch& b, int key) {
    const size_t n = b.Vertices.size();
    if (n < 2 || b.VertexDistance.size() != n || b.Tangents.size() != n || b.Normals.size() != n)
        throw std::runtime_error("branch " + std::to_string(key) + " has " + std::to_string(n) +
                                 " vertices (or lists of unequal lengths); a follower needs at least two");
}

int FindSegment(const std::vector<float>& vd, float progress) {
    const size_t n = vd.size();
    // Written as a negation so that NaN, like a progress below the first entry, gives 0.
    if (n < 2 || !(progress >= vd[0])) return 0;
    // First entry among 0..n-2 above the progress; the one before it is the last at or below.
    const auto above = std::upper_bound(vd.begin(), vd.begin() + static_cast<std::ptrdiff_t>(n - 1), progress);
    // With distances 0, 2, 5, 9, a progress of 5 gives 2, and so does 20, because the last entry
    // is left out of the search. With 0, 2, 2, 5, a progress of 2 also gives 2, passing over the
    // segment of zero length.
    return static_cast<int>(above - vd.begin()) - 1;
}

int FindSegmentFrom(const std::vector<float>& vd, float progress, int from) {
    const int last = static_cast<int>(vd.size()) - 2;
    if (last < 0) return 0;
    // At most one of the two loops below moves: the first climbs while the next vertex is reached,
    // the second steps back.
    int i = std::clamp(from, 0, last);
    while (i < last && progress >= vd[i + 1]) ++i;
    // Written as a negation so that NaN walks down to 0, as FindSegment answers.
    while (i > 0 && !(progress >= vd[i])) --i;
    return i;
}

SegmentSearch SetSegmentSearch(SegmentSearch search) {
    return std::exchange(gSearch, search);
}

bool SetKeepFrames(bool keep) {
    return std::exchange(gKeepFrames, keep);
}

DistanceData& DataExtraction(const VeltraData& data, const Train& train, Follower& follower) {
    return DataExtraction(data, train.IsForward, follower);
}

DistanceData& DataExtraction(const VeltraData& data, bool isForward, Follower& f) {
    f.DistanceData = Placement(data, isForward, f, f._BranchKey, f.Progress, f.Reverse);
    return f.DistanceData;
}

DistanceData Placement(const VeltraData& data, bool isForward, const Follower& f, int key, float progress,
                       bool reverse) {
    return PlacementOn(data, isForward, f, data.DictBranches.At(key), key, progress, reverse, -1);
}

DistanceData PlacementOn(const VeltraData& data, bool isForward, const Follower& f, const Branch& b, int key,
                         float progress, bool reverse, int segmentHint) {
    CheckPlaceable(b, key);
    DistanceData dd;
    const int i = gSearch == &FindSegment && segmentHint >= 0 ? FindSegmentFrom(b.VertexDistance, progress, segmentHint)
                                                              : gSearch(b.VertexDistance, progress);
    dd.Index = i;

    const float d0 = b.VertexDistance[i], d1 = b.VertexDistance[i + 1];
    const float t = d1 > d0 ? std::clamp((progress - d0) / (d1 - d0), 0.0f, 1.0f) : 0.0f;
    const glm::vec3& v0 = b.Vertices[i];
    const glm::vec3& v1 = b.Vertices[i + 1];
    dd.Position = v0 + t * (v1 - v0) + f.Position;

    const float s = isForward != reverse ? 1.0f : -1.0f;
    auto look = [&](const glm::vec3& direction, const glm::vec3& normal) {
        return data.Is2D ? eng::LookRotation2D(direction, normal) : eng::LookRotation(direction, normal);
    };
    auto fresh = [&](size_t v) { return look(s * b.Tangents[v], b.Normals[v]); };
    // The kept rotations are read where they are kept: a rotation returned by value comes back
    // in two halves that are put together through memory, and reading that whole stalls.
    auto kept = [&](size_t v) -> const glm::quat& {
        return b.Frames.At(v, s, b.Tangents[v], b.Normals[v], data.Is2D, look);
    };
    const size_t v = static_cast<size_t>(i);
    if (data.InterpolateRotation && !gKeepFrames) {
        dd.Rotation = eng::Nlerp(fresh(v), fresh(v + 1), t);
    } else if (data.InterpolateRotation) {
        // The later vertex first: its slot lies beyond the earlier one's, so finding the earlier
        // one after it never moves the rotations kept.
        const glm::quat& r1 = kept(v + 1);
        const glm::quat& r0 = kept(v);
        dd.Rotation = eng::Nlerp(r0, r1, t);
    } else {
        dd.Rotation = look(s * (v1 - v0), b.Normals[i]);
    }
    // The follower's own turn applies in its local frame; zero angles are the identity exactly.
    if (f.Rotation != glm::vec3(0)) dd.Rotation = dd.Rotation * eng::EulerToQuat(f.Rotation);
    return dd;
}

}  // namespace DistanceDataClass
