#pragma once
// The trigger volumes that stand still, filed by the cells of a uniform grid they cover, so
// that a moving volume is tested only against those near it. A volume is filed when it has
// stood still for a frame and taken out when it moves again or leaves the world; between those
// moments the grid costs nothing.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace eng {

class VolumeGrid {
public:
    // `id` is the caller's handle for the volume; `bounds` where it stands.
    void Insert(uint32_t id, const Aabb& bounds);
    void Erase(uint32_t id, const Aabb& bounds);
    // Calls `visit(id)` once for every filed volume whose cells meet `bounds` (a superset of
    // those whose bounds overlap it); `mark` must grow with every query.
    template <class Visit>
    void Query(const Aabb& bounds, std::vector<uint32_t>& marks, uint32_t mark, Visit&& visit) const;
    size_t Count() const { return mCount; }

private:
    // Volumes larger than this many cells go into one list that every query reads.
    static constexpr int kMaxCells = 64;
    static constexpr float kCell = 4.0f;

    struct Range {
        int x0, z0, x1, z1;
    };
    static Range CellsOf(const Aabb& b);
    static uint64_t Key(int x, int z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    }

    std::unordered_map<uint64_t, std::vector<uint32_t>> mCells;
    std::vector<uint32_t> mLarge;
    size_t mCount = 0;
};

template <class Visit>
void VolumeGrid::Query(const Aabb& bounds, std::vector<uint32_t>& marks, uint32_t mark, Visit&& visit) const {
    auto once = [&](uint32_t id) {
        if (marks[id] == mark) return;
        marks[id] = mark;
        visit(id);
    };
    for (uint32_t id : mLarge) once(id);
    if (mCells.empty()) return;
    const Range r = CellsOf(bounds);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            auto it = mCells.find(Key(x, z));
            if (it == mCells.end()) continue;
            for (uint32_t id : it->second) once(id);
        }
}

}  // namespace eng
