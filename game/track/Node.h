#pragma once
// One control node of a branch. A node's identity is its point object: two records with the
// same Point are the same node, which is how a junction appears in every branch meeting there.
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "game/track/TrackEnums.h"

struct VeltraData;

struct Node {
    eng::Ref<eng::SceneObject> Point;   // position of the node, and its identity
    eng::Ref<eng::SceneObject> Point1;  // handle of the segment that ends here
    eng::Ref<eng::SceneObject> Point2;  // handle of the segment that starts here
    NodeType _Type = NodeType::Smooth;
    int SpeedFactor = 100;  // percent, interpolated between nodes
    int NormalFactor = 0;   // twist of the normal about the tangent, degrees
    glm::vec3 Normal{0};    // written by the geometry builder; read back with MeshOrientation
    glm::vec3 Tangent{0};   // written by the geometry builder

    // Position (from 0) of the first record in that branch's Nodes that is this node, or -1.
    // Throws std::out_of_range when the network has no branch with that key.
    int LocalIndex(const VeltraData& data, int branchKey) const;
    // That branch's vertices in the order a train leaving this node along it passes them.
    std::vector<glm::vec3> VerticesFrom(const VeltraData& data, int branchKey) const;
    // Completes the designed interface; nothing in the game calls it.
    // Null `other` equals a node without a point.
    bool Equals(const Node* other) const { return other ? *this == *other : !Point; }
    bool operator==(const Node& other) const { return Point == other.Point; }
    // Completes the designed interface; nothing in the game calls it.
    size_t GetHashCode() const { return std::hash<const void*>{}(Point.Get()); }

    // World position of the node's point. Throws std::runtime_error when the point is missing.
    glm::vec3 Position() const;

    void Visit(eng::FieldVisitor& v) {
        v.Field("Point", Point);
        v.Field("Point1", Point1);
        v.Field("Point2", Point2);
        v.Field("_Type", _Type);
        v.Field("SpeedFactor", SpeedFactor);
        v.Field("NormalFactor", NormalFactor);
        v.Field("Normal", Normal);
        v.Field("Tangent", Tangent);
    }
};

template <>
struct std::hash<Node> {
    size_t operator()(const Node& n) const { return n.GetHashCode(); }
};
