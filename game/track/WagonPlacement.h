#pragma once
// Wagon placement without the work no one sees. A frame runs 2 x mTrainClassSpeed movement
// steps (40 in the game), and each step places every wagon: a blend of two look rotations and
// a write to its object. Yet the steps themselves read only each wagon's progress, branch and
// direction, and the segment under the head (its speed factor); the placements are seen only
// when the frame is over, and by whoever handles an event a step raises.
//
// So while the network's DeferPlacement is set, a step only notes the state each placement
// would be computed from, keeps the head's segment index current, and applies nothing;
// Flush then computes each wagon's placement once, from the last state noted, and writes its
// object. Flushing at the end of the frame and just before any branch-change event or
// TrainAtSharedNode handler leaves every object and every DistanceData with exactly the values
// the step-by-step placement gives, at every moment anyone can look.
//
// Placement is only deferred where that holds (CanDefer): no wagon faces a LookAtGO (it would
// read another object mid-step), and no wagon object sits below another (writing one moves the
// other).
#include <functional>

#include "game/track/WagonCursor.h"

struct VeltraData;
struct Train;
struct Follower;
struct Branch;

namespace WagonPlacement {

// The wagon's branch, found again only when its key or the branch map has changed. Throws
// std::out_of_range for an unknown key, as the map does.
const Branch& BranchOf(const VeltraData& data, const Follower& wagon);

// BranchOf, checked once per branch to have vertices to place on (throws std::runtime_error,
// as placing on it would, when it has not).
const Branch& PlaceableBranchOf(const VeltraData& data, const Follower& wagon);

// The train step's placement of the wagon from its current progress (DataExtraction), or,
// while deferring, the note of it; the head's DistanceData.Index is kept current either way,
// since the speed factor of the following steps reads it.
// `writeFollows`: the step writes the object from this placement before anything else runs
// (the train step's own placement), so the placement noted for the object may be dropped.
void Extract(const VeltraData& data, const Train& train, Follower& wagon, bool writeFollows);
// Writes the wagon's placement to its object (TransformFollower), or notes that it is due.
void Write(Follower& wagon);

// Applies every noted placement of every train of the network.
void Flush(VeltraData& data);

// Whether placing the wagons once a frame gives the same results as placing them every step.
bool CanDefer(const VeltraData& data);

// Runs `steps` with placement deferred when it can be, and flushes after them, also when they
// throw.
void Deferred(VeltraData& data, const std::function<void()>& steps);

}  // namespace WagonPlacement
