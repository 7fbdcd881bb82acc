/*
 * Holds plain records whose Visit methods hand each field to a visitor under a fixed name, so one
 * list serves every visitor. The three records do not refer to each other. The in-class
 * initializers give the state of a record before any visitor has touched it.
 */
#pragma once
// Records of the track editor, kept so that stored levels load and save unchanged. At run time
// only Selections._Follower is read: it picks the simple follower that the component's speed,
// progress and branch setters act on.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/track/Node.h"
#include "game/track/TrackEnums.h"

// Display options of the editor: switches, sizes and colours.
struct SharedSettings {
    bool ShowHelper = false;
    bool ShowRaycast = false;
    bool ShowGizmos = true;
    bool ShowSecondaryHandles = true;
    float HelperSize = 1;
    float GizmosSize = 0.2f;
    // The single 0 fills all four components, so each colour starts with its fourth component at 0
    // as well.
    glm::vec4 StandardPathPointColor{0};
    glm::vec4 RandomSharedNodeColor{0};
    glm::vec4 DefinedSharedNodeColor{0};
    glm::vec4 KeyboardSharedPathPointColor{0};

    // The strings are the names given to the visitor, so a member can be renamed in C++ as long as
    // its string stays. A new field needs its own line here or visitors will not see it.
    void Visit(eng::FieldVisitor& v) {
        v.Field("ShowHelper", ShowHelper);
        v.Field("ShowRaycast", ShowRaycast);
        v.Field("ShowGizmos", ShowGizmos);
        v.Field("ShowSecondaryHandles", ShowSecondaryHandles);
        v.Field("HelperSize", HelperSize);
        v.Field("GizmosSize", GizmosSize);
        v.Field("StandardPathPointColor", StandardPathPointColor);
        v.Field("RandomSharedNodeColor", RandomSharedNodeColor);
        v.Field("DefinedSharedNodeColor", DefinedSharedNodeColor);
        v.Field("KeyboardSharedPathPointColor", KeyboardSharedPathPointColor);
    }
};

struct Selections {
    int _BranchKey = 0;
    int _BranchIndex = 0;
    // Starts at 0, so a new record selects the first simple follower.
    int _Follower = 0;
    int _Agent = 0;
    // Starts at -1, below any valid index, unlike the other indices here, which start at 0.
    int _SharedPathPointIndex = -1;
    BranchWeldState _BranchWeldState = BranchWeldState::none;
    Node _PathPoint;
    int _LocalNodeIndex = 0;

    // The leading underscores belong to the names passed on and must be kept.
    void Visit(eng::FieldVisitor& v) {
        v.Field("_BranchKey", _BranchKey);
        v.Field("_BranchIndex", _BranchIndex);
        v.Field("_Follower", _Follower);
        v.Field("_Agent", _Agent);
        v.Field("_SharedPathPointIndex", _SharedPathPointIndex);
        v.Field("_BranchWeldState", _BranchWeldState);
        v.Field("_PathPoint", _PathPoint);
        v.Field("_LocalNodeIndex", _LocalNodeIndex);
    }
};

// Working state for smoothing nodes, with positions, branch indices and flags kept side by side.
struct SmoothData {
    bool IsShared = false;
    bool SmoothNode = false;
    glm::vec3 InitNodePos{0};
    glm::vec3 InitNodePoint1Pos{0};
    std::vector<Node> Nodes;
    std::vector<int> BranchesIndices;
    std::vector<int> newBranchesIndices;
    // std::vector<bool> packs its elements and hands out proxies, so a visitor cannot bind a bool&
    // to one and has to treat this list separately.
    std::vector<bool> FlippedPathPoint;
    int InitBranchesCount = 0;

    void Visit(eng::FieldVisitor& v) {
        v.Field("IsShared", IsShared);
        v.Field("SmoothNode", SmoothNode);
        v.Field("InitNodePos", InitNodePos);
        v.Field("InitNodePoint1Pos", InitNodePoint1Pos);
        v.Field("Nodes", Nodes);
        v.Field("BranchesIndices", BranchesIndices);
        v.Field("newBranchesIndices", newBranchesIndices);
        v.Field("FlippedPathPoint", FlippedPathPoint);
        v.Field("InitBranchesCount", InitBranchesCount);
    }
};
