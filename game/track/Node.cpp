/*
 * Finds a node within a branch and in the world; the lookup compares point objects, so handles and
 * factors play no part.
 */
#include "game/track/Node.h"

#include <algorithm>
#include <stdexcept>

#include "game/track/VeltraData.h"

int Node::LocalIndex(const VeltraData& data, int branchKey) const {
    const auto& nodes = data.DictBranches.At(branchKey).Nodes;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == *this) return static_cast<int>(i);
    return -1;
}

std::vector<glm::vec3> Node::VerticesFrom(const VeltraData& data, int branchKey) const {
    std::vector<glm::vec3> points = data.DictBranches.At(branchKey).Vertices;
    // Reverses only the local copy. A branch that both starts and ends at this node gives index 0,
    // so it keeps its stored order.
    if (LocalIndex(data, branchKey) != 0) std::reverse(points.begin(), points.end());
    return points;
}

glm::vec3 Node::Position() const {
    const eng::SceneObject* p = Point.Get();
    if (!p) throw std::runtime_error("a track node has no point object");
    return p->GetTransform().Position();
}
