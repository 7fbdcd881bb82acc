#pragma once
// The primitive shapes a MeshRenderer can show. Each fits the unit cube centred on the
// object's origin, so the object's scale is the shape's size:
//   Box       1 x 1 x 1
//   Cylinder  diameter 1, height 1 along Y
//   Cone      base of diameter 1 at y = -0.5, tip at y = +0.5
//   Sphere    diameter 1
//   Disc      diameter 1, thickness 0.1 along Y (a coin or a saw blade lying flat)
//   Plane     1 x 1 in the XZ plane, facing +Y (the ground)
//   Slab      the Box without its bottom and its two faces across Z: a top and the sides along
//             Z, for pieces laid end to end on the ground (rails, sleepers turned across the
//             track, ballast), whose hidden faces would cost the drawing for nothing
#include <optional>
#include <string>

namespace eng {

enum class MeshKind { Box, Cylinder, Cone, Sphere, Disc, Plane, Slab };
inline constexpr int kMeshKindCount = 7;

const char* MeshKindName(MeshKind kind);
// Accepts the names above in any letter case.
std::optional<MeshKind> ParseMeshKind(const std::string& name);
// "Box, Cylinder, ..." for error messages.
std::string MeshKindNames();

}  // namespace eng
