#pragma once
// Movement of trains along their branches. Each step every wagon of every running train is
// placed from its progress, advanced, and handled at the end of its branch: a looped network
// wraps round, a dead end stops the train with its head exactly at the end, and a junction
// sends the wagon on. At a junction only the head chooses; each trailing wagon takes the
// branch of the wagon ahead of it, which passed the junction earlier. Overshoot past a branch
// end carries into the next branch, so wagon spacing never changes.
//
// The game steers through the static TrainAtSharedNode event, raised synchronously when a
// head reaches a junction. The track has already made its own pick k (random at a Random
// junction), and the head ends up on k whatever a handler does; a handler that wants another
// branch stops the train (clears Train.IsActive) and, before setting IsActive again, calls
// FollowerClass::SetFollowerBranchKey with the branch it wants: the head then leaves the
// junction as far along as it had run past it, so no stop costs the train its spacing. With a
// single candidate, k is that candidate.
//
// Stateless apart from the two statics, which every network shares.
#include <vector>

#include "engine/core/Event.h"
#include "game/track/TrainAtSharedNodeData.h"

struct VeltraData;
struct Train;
struct Follower;
struct SharedNode;

class TrainClass {
public:
    using TrainAtSharedNodeDelegate = eng::Callback<TrainAtSharedNodeData>;

    // Raised when a train's head reaches a junction, handlers in the order added. Each handler
    // runs guarded: one that throws is logged and the others still run.
    static inline eng::Event<TrainAtSharedNodeData> TrainAtSharedNode;
    // A branch key never offered at a junction (-1: none). The game sets its lead-in track.
    static inline int mExcludeBranch = -1;

    // Removing takes out a handler equal to one added (a copy of the same Callback).
    static void add_TrainAtSharedNode(const TrainAtSharedNodeDelegate& handler) {
        TrainAtSharedNode.AddListener(handler);
    }
    static void remove_TrainAtSharedNode(const TrainAtSharedNodeDelegate& handler) {
        TrainAtSharedNode.RemoveListener(handler);
    }

    // The wagon being stepped, its train and its index in train.Wagons.
    struct data {
        Follower* wagon;
        ::Train* train;
        int i;
    };

    // How a step moves each wagon of a train: set by the train's mode, speed and throttle, the
    // frame time and the speed factor under the head (its DistanceData.Index).
    struct Motion {
        bool moves;    // the train's mode advances it (and writes its objects)
        bool advance;  // progress changes (not at a dead end)
        float d;       // by how much
    };
    static Motion MotionOf(const VeltraData& veltraData, Train& train);

    // One movement step of every train whose IsActive is set; a stopped train is neither moved
    // nor re-placed. Wagons without an object are skipped.
    static void Follow(VeltraData& veltraData);

    // Moves the wagon by its train's step (Speed x frame time x the speed factor under the
    // head, and x the throttle in the keyboard-driven mode; nothing while IsEndRoad is set),
    // then writes its placement, computed before the move, to its object. Trains in any other
    // mode neither move nor write.
    static void Advance(VeltraData& veltraData, const data& step);
    // The wagon has run off its branch: wrap, junction or dead end (see the top of this file).
    static void AtBranchFork(VeltraData& veltraData, const data& step);
    // The wagon runs on from junction J: the head through the pick below, a trailing wagon onto
    // the branch of the wagon ahead; then it enters that branch carrying its overshoot.
    static void BranchPicking(VeltraData& veltraData, const data& step, SharedNode& J);
    // The head's pick among the candidates: the track's own pick k, the train's branch-change
    // events for (current, k), the TrainAtSharedNode handlers, then the head's key becomes k.
    static void Branch_Picking_SharedNode(VeltraData& veltraData, const data& step, SharedNode& J,
                                          std::vector<int> candidates);
};
