/*
 * Samples each branch's nodes into a polyline, then sets the movers on it. UpdateAllBranches has
 * UpdateBranch empty a branch's lists and CubicBezier append one segment after another. Each
 * segment carries on from the last vertex, normal and distance in the lists, so segments must come
 * in node order. Followers and trains step only once every branch is rebuilt, because they read
 * the new distances.
 */
#include "game/track/SplineCreationClass.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/math/Vector.h"
#include "game/track/FollowerClass.h"
#include "game/track/TrainClass.h"
#include "game/track/VeltraData.h"
#include "game/track/WagonPlacement.h"

namespace {

// Y also serves for a value outside the enum.
glm::vec3 ReferenceAxisVector(RefAxis axis) {
    switch (axis) {
        case RefAxis::X:
            return {1, 0, 0};
        case RefAxis::Z:
            return {0, 0, 1};
        default:
            return {0, 1, 0};
    }
}

// Called only for nodes that are not Free, so a Free node can go without handles.
glm::vec3 HandlePosition(const eng::Ref<eng::SceneObject>& handle, const char* which) {
    const eng::SceneObject* h = handle.Get();
    if (!h) throw std::runtime_error(std::string("a Smooth track node has no ") + which + " handle object");
    return h->GetTransform().Position();
}

}  // namespace

void SplineCreationClass::UpdateAllBranches(VeltraData& data) {
    for (auto& [key, branch] : data.DictBranches) {
        try {
            UpdateBranch(data, branch);
        } catch (const std::exception& e) {
            // An invalid_argument from UpdateBranch also leaves here as a runtime_error, and the
            // movers are then not stepped.
            throw std::runtime_error("branch " + std::to_string(key) + ": " + e.what());
        }
    }
    FollowerClass::Follow(data);
    TrainClass::Follow(data);
    // Rebuilt from an event handler in the middle of a frame, the wagons still stand placed.
    WagonPlacement::Flush(data);
    UpdateComponents(data);
}

void SplineCreationClass::UpdateBranch(VeltraData& data, Branch& branch) {
    if (data.DictBranches.Count() == 0) return;
    // Checked before the lists are cleared, so a refused value leaves the old polyline standing. A
    // value of 1 would make the divisor s - 1 in CubicBezier zero.
    if (data.Smoothness < 2)
        throw std::invalid_argument("Smoothness is " + std::to_string(data.Smoothness) + "; it must be at least 2");
    branch.Vertices.clear();
    branch.Tangents.clear();
    branch.Normals.clear();
    branch.SpeedFactor.clear();
    branch.VertexDistance.clear();
    branch.BranchDistance = 0;
    auto& nodes = branch.Nodes;
    // With Smoothness 10, three nodes give 10 + 9 = 19 vertices, and looping adds 9 more.
    for (size_t k = 0; k + 1 < nodes.size(); ++k) CubicBezier(data, branch, k == 0 ? 0 : 1, nodes[k + 1], nodes[k]);
    // The closing segment ends on the first node, so that node is left with the frame of the
    // loop's end, not of its start.
    if (data.IsLooped && !nodes.empty()) CubicBezier(data, branch, 1, nodes.front(), nodes.back());
    ++data.GeometryRevision;
}

void SplineCreationClass::CubicBezier(VeltraData& data, Branch& branch, int u, Node& pointA, Node& pointB) {
    Node& n0 = pointB;
    Node& n1 = pointA;
    const int s = data.Smoothness;
    const glm::vec3 p0 = n0.Position();
    const glm::vec3 p3 = n1.Position();
    const glm::vec3 mid = (p0 + p3) * 0.5f;
    // Between two Free nodes both inner points are the midpoint: the segment is straight, but its
    // samples are not evenly spaced. The one at t = 0.25 lies about 0.30 of the way along.
    const glm::vec3 p1 = n0._Type == NodeType::Free ? mid : HandlePosition(n0.Point2, "second");
    const glm::vec3 p2 = n1._Type == NodeType::Free ? mid : HandlePosition(n1.Point1, "first");
    const glm::vec3 axis = ReferenceAxisVector(data.ReferenceAxis);
    // Read once: the samples below write these fields back.
    const glm::vec3 normal0 = n0.Normal, normal1 = n1.Normal;

    for (int i = u; i < s; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s - 1);
        const glm::vec3 p = CalculateCubicBezier(t, p0, p1, p2, p3);
        const glm::vec3 tangent = CalculateTangent(t, p0, p1, p2, p3);
        const float speed =
            static_cast<float>(n0.SpeedFactor) + t * static_cast<float>(n1.SpeedFactor - n0.SpeedFactor);
        glm::vec3 normal;
        if (data.MeshOrientation) {
            normal = normal0 + t * (normal1 - normal0);
        } else {
            const float twist =
                static_cast<float>(n0.NormalFactor) + t * static_cast<float>(n1.NormalFactor - n0.NormalFactor);
            // The part of the reference axis across the track; a tangent along the axis has
            // none, and the track keeps the normal it had.
            const glm::vec3 previous = branch.Normals.empty() ? axis : branch.Normals.back();
            // For a unit tangent the double cross product is axis - tangent * dot(axis, tangent).
            // Axis (0, 1, 0) and tangent (0.6, 0.8, 0) give (-0.48, 0.36, 0), normalised to (-0.8,
            // 0.6, 0).
            const glm::vec3 across = eng::NormalizeOr(glm::cross(tangent, glm::cross(axis, tangent)), previous);
            normal = glm::angleAxis(glm::radians(twist), tangent) * across;
        }
        // Adds straight distances between samples, so BranchDistance is the polyline's length and
        // the first vertex stands at 0.
        if (!branch.Vertices.empty()) branch.BranchDistance += glm::distance(branch.Vertices.back(), p);
        branch.Vertices.push_back(p);
        branch.Normals.push_back(normal);
        branch.Tangents.push_back(tangent);
        branch.SpeedFactor.push_back(speed);
        branch.VertexDistance.push_back(branch.BranchDistance);
        // A node keeps the frame computed on it: the start of the first segment, and the end
        // of every segment.
        if (i == 0) {
            n0.Normal = normal;
            n0.Tangent = tangent;
        }
        if (i == s - 1) {
            n1.Normal = normal;
            n1.Tangent = tangent;
        }
    }
}

glm::vec3 SplineCreationClass::CalculateCubicBezier(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                    const glm::vec3& p2, const glm::vec3& p3) {
    const float r = 1.0f - t;
    return r * r * r * p0 + 3.0f * r * r * t * p1 + 3.0f * r * t * t * p2 + t * t * t * p3;
}

glm::vec3 SplineCreationClass::CalculateTangent(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                                const glm::vec3& p3) {
    const float r = 1.0f - t;
    // A third of the curve's derivative; the factor can go because only the direction is kept.
    const glm::vec3 d =
        -r * r * p0 + (3.0f * t * t - 4.0f * t + 1.0f) * p1 + (2.0f * t - 3.0f * t * t) * p2 + t * t * p3;
    return eng::NormalizeOr(d, eng::NormalizeOr(p3 - p0, glm::vec3(0)));
}

void SplineCreationClass::UpdateComponents(VeltraData& data) {
    if (data.ObjectType == VeltraType::Veltra) return;
    eng::Log::Warning("Track mesh type " + std::to_string(static_cast<int>(data.ObjectType)) +
                      " has no mesh builder in this game; the track is shown as plain track");
    // With the type reset, the next call returns at once and the warning is not repeated at every
    // rebuild.
    data.ObjectType = VeltraType::Veltra;
}
