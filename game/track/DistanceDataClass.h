#pragma once
// Placement of a follower on its branch from its progress: which polyline segment holds it,
// where it stands and how it is turned.
#include <vector>

#include "game/track/DistanceData.h"

struct VeltraData;
struct Train;
struct Follower;

namespace DistanceDataClass {

using SegmentSearch = int (*)(const std::vector<float>& vertexDistance, float progress);

// The segment holding `progress`: the largest i from Count - 2 down to 0 with
// progress >= vertexDistance[i], or 0 when there is none (progress below every entry, NaN, or
// fewer than two entries). Binary search; relies on the distances never decreasing.
int FindSegment(const std::vector<float>& vertexDistance, float progress);

// Replaces the segment search that placement uses and returns the previous one. Only for
// measuring placement against a reference search; the game keeps FindSegment.
SegmentSearch SetSegmentSearch(SegmentSearch search);

// Computes the follower's DistanceData from its branch and progress and returns it. The
// follower faces along the track (towards the branch's last node) when the train's IsForward
// differs from the follower's Reverse, and against it otherwise. Throws std::out_of_range for
// an unknown branch key and std::runtime_error for a branch with fewer than two vertices.
DistanceData& DataExtraction(const VeltraData& data, const Train& train, Follower& follower);
// The same for a follower outside any train: `isForward` plays the train's part.
DistanceData& DataExtraction(const VeltraData& data, bool isForward, Follower& follower);

}  // namespace DistanceDataClass
