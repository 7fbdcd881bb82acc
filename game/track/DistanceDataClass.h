#pragma once
// Placement of a follower on its branch from its progress: which polyline segment holds it,
// where it stands and how it is turned.
#include <vector>

#include "game/track/DistanceData.h"

struct VeltraData;
struct Branch;
struct Train;
struct Follower;

namespace DistanceDataClass {

using SegmentSearch = int (*)(const std::vector<float>& vertexDistance, float progress);

// The segment holding `progress`: the largest i from Count - 2 down to 0 with
// progress >= vertexDistance[i], or 0 when there is none (progress below every entry, NaN, or
// fewer than two entries). Binary search; relies on the distances never decreasing.
int FindSegment(const std::vector<float>& vertexDistance, float progress);

// The same answer as FindSegment, walking from segment `from` (any value; it is clamped to
// the list). Cheap when the progress has moved little since `from` was found for it.
int FindSegmentFrom(const std::vector<float>& vertexDistance, float progress, int from);

// Replaces the segment search that placement uses and returns the previous one. Only for
// measuring placement against a reference search; the game keeps FindSegment.
SegmentSearch SetSegmentSearch(SegmentSearch search);
// Whether placement takes its look rotations from the branch's kept VertexFrames (the game's
// way) or works each one out afresh, as first written; returns the previous setting. Only for
// measuring against that reference: both give the same rotations bit for bit.
bool SetKeepFrames(bool keep);

// Computes the follower's DistanceData from its branch and progress and returns it. The
// follower faces along the track (towards the branch's last node) when the train's IsForward
// differs from the follower's Reverse, and against it otherwise. Throws std::out_of_range for
// an unknown branch key and std::runtime_error for a branch with fewer than two vertices.
DistanceData& DataExtraction(const VeltraData& data, const Train& train, Follower& follower);
// The same for a follower outside any train: `isForward` plays the train's part.
DistanceData& DataExtraction(const VeltraData& data, bool isForward, Follower& follower);
// The placement DataExtraction would compute were the follower on branch `key` at `progress`
// running the way `reverse` says; the follower gives only its offsets. Leaves it untouched.
DistanceData Placement(const VeltraData& data, bool isForward, const Follower& follower, int key, float progress,
                       bool reverse);
// The same on `branch`, already found for `key`, with the segment searched from `segmentHint`
// (any value; the follower's last index is a good one): the same answer, found in a step or two
// when the follower has moved little since.
DistanceData PlacementOn(const VeltraData& data, bool isForward, const Follower& follower, const Branch& branch,
                         int key, float progress, bool reverse, int segmentHint);

// Throws std::runtime_error, as DataExtraction does, when no follower can be placed on the
// branch: fewer than two vertices, or per-vertex lists of unequal lengths.
void CheckPlaceable(const Branch& branch, int key);

}  // namespace DistanceDataClass
