/*
 * Carries a track network's record in both directions through one field walk, with the branch map
 * travelling as two parallel lists. Saving copies the map into the lists before the first field is
 * visited. Loading fills the lists first and rebuilds the map from them after the last field, so
 * both conversions depend on where Visit calls them.
 */
#include "game/track/VeltraData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/track/Veltra.h"

void VeltraData::OnBeforeSerialize() {
    // Cleared first, or a second save would append to the lists of the first. Both lists grow in
    // the same pass, which keeps key and branch at the same index.
    Keys.clear();
    Values.clear();
    for (const auto& [key, branch] : DictBranches) {
        Keys.push_back(key);
        Values.push_back(branch);
    }
}

void VeltraData::OnAfterDeserialize() {
    // Built aside and moved in at the end, so a throw part way never exposes a half-filled map.
    BranchDictionary rebuilt;
    // Surplus entries are dropped without an error: five keys with four values give four branches.
    const size_t n = std::min(Keys.size(), Values.size());
    for (size_t i = 0; i < n; ++i) {
        if (rebuilt.ContainsKey(Keys[i]))
            throw std::invalid_argument("track network: the branch key " + std::to_string(Keys[i]) +
                                        " is stored twice in Keys (entry " + std::to_string(i) + ")");
        rebuilt.Add(Keys[i], Values[i]);
    }
    DictBranches = std::move(rebuilt);
}

void VeltraData::Visit(eng::FieldVisitor& v) {
    if (!v.Loading()) OnBeforeSerialize();
    v.Field("ReferenceAxis", ReferenceAxis);
    v.Field("ObjectType", ObjectType);
    v.Field("FollowerType", FollowerType);
    v.Field("NodeType", NodeType);
    v.Field("Followers", Followers);
    v.Field("Trains", Trains);
    v.Field("PFFollowers", PFFollowers);
    v.Field("SharedNodes", SharedNodes);
    v.Field("SmoothData", SmoothData);
    v.Field("Selections", Selections);
    v.Field("SharedSettings", SharedSettings);
    // Samples per curve segment: each costs work at every rebuild, so a huge count hangs the load.
    v.Bounded("Smoothness", Smoothness, 2, 1000);
    v.Field("PathPointCount", PathPointCount);
    v.Field("BranchesCount", BranchesCount);
    v.Field("BranchesSelectionCount", BranchesSelectionCount);
    v.Field("Offset", Offset);
    v.Field("RaycastLength", RaycastLength);
    v.Field("SmoothRadius", SmoothRadius);
    v.Field("InterpolateRotation", InterpolateRotation);
    v.Field("SplineProjection", SplineProjection);
    v.Field("HandlesProjection", HandlesProjection);
    v.Field("MeshOrientation", MeshOrientation);
    v.Field("ConstantSpeed", ConstantSpeed);
    v.Field("EditSpline", EditSpline);
    v.Field("ShowNodeSettings", ShowNodeSettings);
    v.Field("ShowProjectionSettings", ShowProjectionSettings);
    v.Field("ShowSplineSettings", ShowSplineSettings);
    v.Field("ShowEvents", ShowEvents);
    v.Field("IsEditingPivot", IsEditingPivot);
    v.Field("IsLooped", IsLooped);
    v.Field("Is2D", Is2D);
    v.Field("Pivot", Pivot);
    v.Field("AttachedVeltra", AttachedVeltra);
    v.Field("DataParent", DataParent);
    v.Field("Veltra", Veltra);
    v.Field("Keys", Keys);
    v.Field("Values", Values);
    // Has to follow the reads of Keys and Values above, since it works from what they loaded.
    if (v.Loading()) OnAfterDeserialize();
}
