/*
 * Looks up junctions and branches by a linear search that gives the first match or null, and works
 * out the direction in which a branch leaves a junction.
 */
#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

const JunctionDesc* LevelDescription::FindJunction(const std::string& name) const {
    for (const JunctionDesc& j : junctions)
        if (j.name == name) return &j;
    return nullptr;
}

const BranchDesc* LevelDescription::FindBranch(int key) const {
    for (const BranchDesc& b : branches)
        if (b.key == key) return &b;
    return nullptr;
}

// Needs at least two nodes and a declared next junction, as neither is tested. For nodes A, (0 5),
// B, both ends look towards (0 5).
glm::vec3 LevelDescription::Leaving(const BranchDesc& b, const JunctionDesc& j) const {
    const BranchNodeDesc& next = b.nodes.front().junction == j.name ? b.nodes[1] : b.nodes[b.nodes.size() - 2];
    return (next.IsJunction() ? FindJunction(next.junction)->position : next.position) - j.position;
}

}  // namespace levelgen
