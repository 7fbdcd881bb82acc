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

void CheckPlaceable(const Branch& b, int key) {
    const size_t n = b.Vertices.size();
    if (n < 2 || b.VertexDistance.size() != n || b.Tangents.size() != n || b.Normals.size() != n)
        throw std::runtime_error("branch " + std::to_string(key) + " has " + std::to_string(n) +
                                 " vertices (or lists of unequal lengths); a follower needs at least two");
}
}  // namespace

int FindSegment(const std::vector<float>& vd, float progress) {
    const size_t n = vd.size();
    // Written as a negation so that NaN, like a progress below the first entry, gives 0.
    if (n < 2 || !(progress >= vd[0])) return 0;
    // First entry among 0..n-2 above the progress; the one before it is the last at or below.
    const auto above = std::upper_bound(vd.begin(), vd.begin() + static_cast<std::ptrdiff_t>(n - 1), progress);
    return static_cast<int>(above - vd.begin()) - 1;
}

SegmentSearch SetSegmentSearch(SegmentSearch search) {
    return std::exchange(gSearch, search);
}

DistanceData& DataExtraction(const VeltraData& data, const Train& train, Follower& follower) {
    return DataExtraction(data, train.IsForward, follower);
}

DistanceData& DataExtraction(const VeltraData& data, bool isForward, Follower& f) {
    const Branch& b = data.DictBranches.At(f._BranchKey);
    CheckPlaceable(b, f._BranchKey);
    DistanceData& dd = f.DistanceData;
    dd = DistanceData{};
    const int i = gSearch(b.VertexDistance, f.Progress);
    dd.Index = i;

    const float d0 = b.VertexDistance[i], d1 = b.VertexDistance[i + 1];
    const float t = d1 > d0 ? std::clamp((f.Progress - d0) / (d1 - d0), 0.0f, 1.0f) : 0.0f;
    const glm::vec3& v0 = b.Vertices[i];
    const glm::vec3& v1 = b.Vertices[i + 1];
    dd.Position = v0 + t * (v1 - v0) + f.Position;

    const float s = isForward != f.Reverse ? 1.0f : -1.0f;
    auto look = [&](const glm::vec3& direction, const glm::vec3& normal) {
        return data.Is2D ? eng::LookRotation2D(direction, normal) : eng::LookRotation(direction, normal);
    };
    if (data.InterpolateRotation)
        dd.Rotation =
            eng::Nlerp(look(s * b.Tangents[i], b.Normals[i]), look(s * b.Tangents[i + 1], b.Normals[i + 1]), t);
    else
        dd.Rotation = look(s * (v1 - v0), b.Normals[i]);
    // The follower's own turn applies in its local frame; zero angles are the identity exactly.
    if (f.Rotation != glm::vec3(0)) dd.Rotation = dd.Rotation * eng::EulerToQuat(f.Rotation);
    return dd;
}

}  // namespace DistanceDataClass
