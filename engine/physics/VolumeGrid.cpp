/*
 * Files still volumes by the X/Z cells their bounds cover, ignoring height. Insert and Erase
 * repeat the same choice between cells and the large list, so both must change together.
 */
#include "engine/physics/VolumeGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
int CellIndex(float v, float cell) {
    // Clamped so that far-away or broken (NaN, infinite) bounds still land in some cell.
    const float c = std::floor(v / cell);
    // Negated comparisons catch NaN, which fails every test. The limits also keep the widest span,
    // 2000000001 cells, within int.
    if (!(c > -1e9f)) return -1000000000;
    if (!(c < 1e9f)) return 1000000000;
    return static_cast<int>(c);
}
}  // namespace

VolumeGrid::Range VolumeGrid::CellsOf(const Aabb& b) {
    return {CellIndex(b.min.x, kCell), CellIndex(b.min.z, kCell), CellIndex(b.max.x, kCell), CellIndex(b.max.z, kCell)};
}

void VolumeGrid::Insert(uint32_t id, const Aabb& bounds) {
    ++mCount;
    const Range r = CellsOf(bounds);
    const int64_t cells = static_cast<int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    // Bounds of X 0..10 and Z 0..3 cover 3 by 1 cells; inverted ranges go to the large list, as
    // the loops would file them nowhere.
    if (r.x1 < r.x0 || r.z1 < r.z0 || cells > kMaxCells) {
        mLarge.push_back(id);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) mCells[Key(x, z)].push_back(id);
}

// Needs the very bounds given to Insert, otherwise entries stay behind in other cells.
void VolumeGrid::Erase(uint32_t id, const Aabb& bounds) {
    --mCount;
    const Range r = CellsOf(bounds);
    const int64_t cells = static_cast<int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    if (r.x1 < r.x0 || r.z1 < r.z0 || cells > kMaxCells) {
        std::erase(mLarge, id);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            auto it = mCells.find(Key(x, z));
            if (it == mCells.end()) continue;
            std::erase(it->second, id);
            if (it->second.empty()) mCells.erase(it);
        }
}

}  // namespace eng
