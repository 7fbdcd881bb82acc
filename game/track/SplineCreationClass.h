#pragma once
// Turns the control nodes of each branch into the polyline that trains run on: vertices,
// unit tangents, normals, speed factors and cumulative distances. Each segment between two
// nodes is a cubic Bezier curve sampled Smoothness times, evenly in the curve parameter; the
// joints between segments are sampled once, so a branch of n nodes has
// Smoothness + (n - 2) x (Smoothness - 1) vertices (one more segment, back to the first node,
// when the network is looped). Stateless; the track component owns one.
#include <glm/glm.hpp>

struct VeltraData;
struct Branch;
struct Node;

class SplineCreationClass {
public:
    // Rebuilds every branch in the map's order, then runs one movement step of the simple
    // followers and the trains so that everything on the track stands on the new geometry,
    // then refreshes mesh objects. A fault in a branch is rethrown naming the branch's key.
    static void UpdateAllBranches(VeltraData& data);

    // Clears and rebuilds the branch's five vertex lists and BranchDistance from its nodes
    // (nothing when the network has no branches at all). A branch with fewer than two nodes
    // gets no vertices unless the network is looped. Throws std::invalid_argument when
    // Smoothness is below 2, std::runtime_error for a node without the point it needs.
    static void UpdateBranch(VeltraData& data, Branch& branch);

    // Appends the samples of the segment from node `pointB` to node `pointA`: S - u of them,
    // so u = 1 skips the start, which the previous segment already ended on. Writes the
    // nodes' Normal and Tangent from the samples that lie on them.
    static void CubicBezier(VeltraData& data, Branch& branch, int u, Node& pointA, Node& pointB);

    // Point of the cubic Bezier curve p0..p3 at t.
    static glm::vec3 CalculateCubicBezier(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                          const glm::vec3& p3);
    // Unit direction of that curve at t. Where the derivative vanishes (a handle on its own
    // node) the chord p0 -> p3 stands in; a segment of zero length gives the zero vector.
    static glm::vec3 CalculateTangent(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                      const glm::vec3& p3);

    // Mesh objects built along the track. The game has no mesh builders, so a network that asks
    // for one is reset to plain track (ObjectType Veltra) with a warning.
    static void UpdateComponents(VeltraData& data);
};
