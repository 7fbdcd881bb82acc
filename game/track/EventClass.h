#pragma once
// Branch-change events: each VeltraEvent whose Conditions hold "previous;new" (both keys in
// decimal, for example "3;7") has its MyEvents invoked, in list order.
#include <vector>

#include "game/track/VeltraEvent.h"

struct Train;
struct Follower;

class EventClass {
public:
    // The train's events, for a change of its head's branch.
    static void EventsTriggering(const Train& train, int previousKey, int newKey);
    // The follower's own events, for a change made through SetFollowerBranchKey.
    static void EventsTriggering(const Follower& follower, int previousKey, int newKey);

private:
    static void Fire(const std::vector<VeltraEvent>& events, int previousKey, int newKey);
};
