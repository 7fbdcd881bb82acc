/*
 * Turns a branch change into text and invokes the events that list exactly that text, through one
 * loop shared by trains and followers.
 */
#include "game/track/EventClass.h"

#include <algorithm>
#include <string>

#include "game/track/Follower.h"
#include "game/track/Train.h"

void EventClass::EventsTriggering(const Train& train, int previousKey, int newKey) {
    Fire(train.Events, previousKey, newKey);
}

void EventClass::EventsTriggering(const Follower& follower, int previousKey, int newKey) {
    Fire(follower.Events, previousKey, newKey);
}

void EventClass::Fire(const std::vector<VeltraEvent>& events, int previousKey, int newKey) {
    if (events.empty()) return;
    // Compared as plain text, order and spacing included: keys 12 and 4 give "12;4", which neither
    // "4;12" nor "12; 4" matches.
    const std::string condition = std::to_string(previousKey) + ";" + std::to_string(newKey);
    for (const VeltraEvent& e : events)
        if (std::find(e.Conditions.begin(), e.Conditions.end(), condition) != e.Conditions.end()) e.MyEvents.Invoke();
}
