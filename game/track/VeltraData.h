#pragma once
// The records of one level's track network, owned by its Veltra component: branches by key,
// junctions, trains with their wagons, simple followers, and the flags that shape geometry and
// movement. Level files cannot hold a map, so DictBranches is stored as the parallel lists
// Keys and Values (Keys[i] is the key of Values[i]), refilled just before writing and turned
// back into the map just after reading.
//
// Invariants the movement relies on (the level tool checks them): keys are unique; every key
// in a junction's ConnectedBranches and every follower's _BranchKey is a branch of the map; a
// junction's node is the first or the last node of each connected branch; every branch a train
// can enter has at least two nodes.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "game/track/BranchDictionary.h"
#include "game/track/EditorRecords.h"
#include "game/track/Follower.h"
#include "game/track/PathFindingGoal.h"
#include "game/track/SharedNode.h"
#include "game/track/TrackEnums.h"
#include "game/track/Train.h"

class Veltra;

struct VeltraData {
    RefAxis ReferenceAxis = RefAxis::Y;
    VeltraType ObjectType = VeltraType::Veltra;
    ::FollowerType FollowerType = ::FollowerType::Simple;
    ::NodeType NodeType = ::NodeType::Smooth;  // type given to nodes the editor creates
    std::vector<Follower> Followers;           // simple followers
    std::vector<Train> Trains;                 // Trains[0] is the player's train
    std::vector<PathFindingGoal> PFFollowers;
    std::vector<SharedNode> SharedNodes;
    ::SmoothData SmoothData;
    ::Selections Selections;
    ::SharedSettings SharedSettings;
    int Smoothness = 20;  // samples per curve segment, at least 2
    int PathPointCount = 0;
    int BranchesCount = 0;
    int BranchesSelectionCount = 0;
    float Offset = 0;
    // Shared by every network: the key axis of the keyboard-driven mode (+1, -1 or 0); zeroed
    // when a train reaches a dead end. Not stored.
    static inline float KeyboardInputValue = 0;
    float RaycastLength = 30;
    float SmoothRadius = 0.2f;
    bool InterpolateRotation = true;  // blend placement rotation between vertex frames
    bool SplineProjection = false;
    bool HandlesProjection = false;
    bool MeshOrientation = false;  // normals from the nodes' stored normals, not the reference axis
    bool ConstantSpeed = false;    // ignore per-vertex speed factors
    bool EditSpline = false;
    bool ShowNodeSettings = false;
    bool ShowProjectionSettings = true;
    bool ShowSplineSettings = true;
    bool ShowEvents = true;
    bool IsEditingPivot = false;
    bool IsLooped = false;  // one closed loop: running off one end re-enters at the other
    bool Is2D = false;      // placement uses the flat-scene look rotation
    glm::vec3 Pivot{0};
    eng::Ref<::Veltra> AttachedVeltra;
    eng::Ref<eng::SceneObject> DataParent;  // searched for mesh-building components
    eng::Ref<::Veltra> Veltra;              // the owning component
    BranchDictionary DictBranches;
    std::vector<int> Keys;       // stored form of DictBranches
    std::vector<Branch> Values;  // stored form of DictBranches
    // Bumped by every geometry rebuild, so views can tell when to re-read the polylines.
    // Not stored.
    unsigned GeometryRevision = 0;
    // Set for the movement steps of a frame: wagon placements are noted and applied once, at
    // the end of the frame or before an event (WagonPlacement). Not stored.
    bool DeferPlacement = false;

    // Refills Keys and Values from DictBranches, in its order.
    void OnBeforeSerialize();
    // Replaces DictBranches with Keys[i] -> Values[i] for every i below the shorter list's
    // length. A repeated key throws std::invalid_argument naming the key, leaving the map as it was.
    void OnAfterDeserialize();

    // Stores and loads the record, calling the two hooks around it.
    void Visit(eng::FieldVisitor& v);
};
