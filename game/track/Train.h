#pragma once
// A chain of followers that move together. With IsForward set the head is the last wagon and
// the list runs from tail to head; with it clear the head is the first wagon.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/WiredEvent.h"
#include "game/track/Follower.h"
#include "game/track/TrackEnums.h"
#include "game/track/TrackLimits.h"
#include "game/track/VeltraEvent.h"

struct Train {
    std::string Name = "Your name here";
    std::vector<Follower> Wagons;
    float Step = 0;  // editor only
    bool Show = false;
    bool IsForward = true;
    bool IsActive = false;        // the train moves only while set
    bool IsEndRoad = false;       // the head ran into a dead end; progress no longer advances
    bool KeyboardEvents = false;  // keyboard-driven mode: raise the move, idle and space events
    int _BranchKey = 0;           // editor only: each wagon holds its own
    float Progress = 0;           // editor only: each wagon holds its own
    float Speed = 2.5f;           // distance per second per movement step
    float KeyGravity = 0;         // keyboard-driven mode: the throttle, 0..1
    float OnAwakeDelayTime = 0;
    float Acceleration = 0;  // keyboard-driven mode: throttle gained per second on "forward"
    float BrakesForce = 1;   // keyboard-driven mode: throttle lost per second on "backward"
    FollowerAnimation _FollowerAnimation = FollowerAnimation::AutoAnimated;
    glm::vec3 Position{0};  // editor: offset for new wagons
    glm::vec3 Rotation{0};  // editor: rotation for new wagons
    eng::WiredEvent OnMoveEvent, IDLEEvent, SpaceEvent, OnAwakeEvent;
    std::vector<VeltraEvent> Events;  // branch changes of the head

    // The wagon that leads the train and picks the branch at junctions.
    Follower& Head() { return IsForward ? Wagons.back() : Wagons.front(); }
    int HeadIndex() const { return IsForward ? static_cast<int>(Wagons.size()) - 1 : 0; }

    void Visit(eng::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Wagons", Wagons);
        v.Field("Step", Step);
        v.Field("Show", Show);
        v.Field("IsForward", IsForward);
        v.Field("IsActive", IsActive);
        v.Field("IsEndRoad", IsEndRoad);
        v.Field("KeyboardEvents", KeyboardEvents);
        v.Field("_BranchKey", _BranchKey);
        v.Field("Progress", Progress);
        v.Bounded("Speed", Speed, -kMaxSpeed, kMaxSpeed);
        v.Field("KeyGravity", KeyGravity);
        v.Bounded("OnAwakeDelayTime", OnAwakeDelayTime, 0.0f, kMaxDelaySeconds);
        v.Field("Acceleration", Acceleration);
        v.Field("BrakesForce", BrakesForce);
        v.Field("_FollowerAnimation", _FollowerAnimation);
        v.Field("Position", Position);
        v.Field("Rotation", Rotation);
        v.Field("OnMoveEvent", OnMoveEvent);
        v.Field("IDLEEvent", IDLEEvent);
        v.Field("SpaceEvent", SpaceEvent);
        v.Field("OnAwakeEvent", OnAwakeEvent);
        v.Field("Events", Events);
    }
};
