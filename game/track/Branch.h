#pragma once
// One curve of the network: its control nodes and the polyline sampled from them. The five
// per-vertex lists are rebuilt together by the geometry builder and always have one entry per
// vertex; VertexDistance starts at 0 and never decreases, and BranchDistance is its last entry.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/track/Node.h"
#include "game/track/VertexFrames.h"

struct Branch {
    std::vector<glm::vec3> Vertices;    // from the first node to the last
    std::vector<glm::vec3> Tangents;    // unit, pointing towards the last node
    std::vector<glm::vec3> Normals;     // the track's up direction
    std::vector<Node> Nodes;            // control nodes, in order
    std::vector<float> SpeedFactor;     // percent
    std::vector<float> VertexDistance;  // along the polyline from the first vertex
    float BranchDistance = 0;           // length of the polyline
    mutable VertexFrames Frames;        // placement's look rotations per vertex; not stored

    void Visit(eng::FieldVisitor& v) {
        v.Field("Vertices", Vertices);
        v.Field("Tangents", Tangents);
        v.Field("Normals", Normals);
        v.Field("Nodes", Nodes);
        v.Field("SpeedFactor", SpeedFactor);
        v.Field("VertexDistance", VertexDistance);
        v.Field("BranchDistance", BranchDistance);
    }
};
