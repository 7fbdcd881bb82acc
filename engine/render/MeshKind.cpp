/*
 * Turns mesh kinds into names and back through one table, comparing in lower case.
 */
#include "engine/render/MeshKind.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
// Indexed by the enum's value, so the order must match MeshKind and a new kind needs its name at
// the same place.
constexpr const char* kNames[kMeshKindCount] = {"Box", "Cylinder", "Cone", "Sphere", "Disc", "Plane", "Slab"};

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

const char* MeshKindName(MeshKind kind) {
    return kNames[static_cast<int>(kind)];
}

std::optional<MeshKind> ParseMeshKind(const std::string& name) {
    const std::string wanted = Lower(name);
    for (int i = 0; i < kMeshKindCount; ++i)
        if (Lower(kNames[i]) == wanted) return static_cast<MeshKind>(i);
    return std::nullopt;
}

std::string MeshKindNames() {
    std::string out;
    for (const char* n : kNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace eng
