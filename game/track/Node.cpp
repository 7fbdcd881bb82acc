#include "game/track/Node.h"

#include <stdexcept>

#include "game/track/VeltraData.h"

int Node::LocalIndex(const VeltraData& data, int branchKey) const {
    const auto& nodes = data.DictBranches.At(branchKey).Nodes;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == *this) return static_cast<int>(i);
    return -1;
}

glm::vec3 Node::Position() const {
    const eng::SceneObject* p = Point.Get();
    if (!p) throw std::runtime_error("a track node has no point object");
    return p->GetTransform().Position();
}
