#pragma once
// One object that runs on the track: a simple follower, or one wagon of a train. A wagon uses
// only its branch key, progress, direction, offsets, facing flags and events; the other fields
// serve simple followers and the keyboard-driven mode.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/WiredEvent.h"
#include "game/track/DistanceData.h"
#include "game/track/PathFindingPathPoint.h"
#include "game/track/TrackEnums.h"
#include "game/track/TrackLimits.h"
#include "game/track/VeltraEvent.h"
#include "game/track/WagonCursor.h"

struct Follower {
    int _BranchKey = 0;
    eng::Ref<eng::SceneObject> FollowerGO;  // placed every step; a follower without one is skipped
    eng::Ref<eng::SceneObject> LookAtGO;    // when present (and Rot set), faced instead of the track
    // Distance from the first vertex of the branch. Lies outside 0..BranchDistance only for the
    // instant between running off an end and the branch change that follows.
    float Progress = 0;
    float Acceleration = 0;                                                  // keyboard-driven mode
    float BrakesForce = 1;                                                   // keyboard-driven mode
    FollowerAnimation _FollowerAnimation = FollowerAnimation::AutoAnimated;  // simple followers
    glm::vec3 Position{0};                                                   // offset added to the track position
    glm::vec3 Rotation{0};  // Euler degrees after the track rotation; the whole rotation when Rot is clear
    float Speed = 2.5f;     // simple followers: distance per second per movement step
    float KeyGravity = 0;   // keyboard-driven mode: the throttle, 0..1
    float MinDistance = 30;
    float OnAwakeDelayTime = 0;   // simple followers: seconds before OnAwakeEvent
    bool IsForward = true;        // simple followers: faces along the track unless Reverse
    bool Reverse = false;         // runs towards the first vertex (progress decreases)
    bool Rot = true;              // orient the object along the track
    bool FlipDirection = true;    // simple followers: turn round at a dead end
    bool IsActive = false;        // simple followers move only while set
    bool KeyboardEvents = false;  // keyboard-driven mode: raise the move, idle and space events
    bool Show = false;
    bool IsMinDist = false;
    bool ConsiderTangents = true;
    ::DistanceData DistanceData;  // the last placement; not stored
    mutable WagonCursor Cursor;   // movement's own bookkeeping; not stored
    eng::WiredEvent OnMoveEvent, IDLEEvent, SpaceEvent, OnAwakeEvent;
    std::vector<VeltraEvent> Events;  // fired when the branch is set through SetFollowerBranchKey
    std::vector<PathFindingPathPoint> PathFindingPath;

    void Visit(eng::FieldVisitor& v) {
        v.Field("_BranchKey", _BranchKey);
        v.Field("FollowerGO", FollowerGO);
        v.Field("LookAtGO", LookAtGO);
        v.Field("Progress", Progress);
        v.Field("Acceleration", Acceleration);
        v.Field("BrakesForce", BrakesForce);
        v.Field("_FollowerAnimation", _FollowerAnimation);
        v.Field("Position", Position);
        v.Field("Rotation", Rotation);
        v.Bounded("Speed", Speed, -kMaxSpeed, kMaxSpeed);
        v.Field("KeyGravity", KeyGravity);
        v.Field("MinDistance", MinDistance);
        v.Bounded("OnAwakeDelayTime", OnAwakeDelayTime, 0.0f, kMaxDelaySeconds);
        v.Field("IsForward", IsForward);
        v.Field("Reverse", Reverse);
        v.Field("Rot", Rot);
        v.Field("FlipDirection", FlipDirection);
        v.Field("IsActive", IsActive);
        v.Field("KeyboardEvents", KeyboardEvents);
        v.Field("Show", Show);
        v.Field("IsMinDist", IsMinDist);
        v.Field("ConsiderTangents", ConsiderTangents);
        v.Field("OnMoveEvent", OnMoveEvent);
        v.Field("IDLEEvent", IDLEEvent);
        v.Field("SpaceEvent", SpaceEvent);
        v.Field("OnAwakeEvent", OnAwakeEvent);
        v.Field("Events", Events);
        v.Field("PathFindingPath", PathFindingPath);
    }
};
