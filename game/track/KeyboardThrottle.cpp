/*
 * Moves the throttle of each active keyboard-driven record by one frame of key input, then
 * compares its value before and after to decide which events to raise.
 */
#include "game/track/KeyboardThrottle.h"

#include <algorithm>

#include "game/track/VeltraData.h"

namespace {

// Trains and simple followers carry the same throttle fields and events.
template <class Record>
void Drive(Record& r, float axis, bool space, float dt) {
    const float before = r.KeyGravity;
    if (axis > 0)
        r.KeyGravity = std::min(1.0f, r.KeyGravity + r.Acceleration * dt);
    else if (axis < 0)
        r.KeyGravity = std::max(0.0f, r.KeyGravity - r.BrakesForce * dt);
    // Comes after the axis step so that space wins over a held up arrow: from 0.4 the throttle
    // ends at 0, giving SpaceEvent and then IDLEEvent; from 0 it stays 0, giving SpaceEvent alone.
    if (space) r.KeyGravity = 0;
    if (!r.KeyboardEvents) return;
    if (space) r.SpaceEvent.Invoke();
    if (before <= 0 && r.KeyGravity > 0) r.OnMoveEvent.Invoke();
    if (before > 0 && r.KeyGravity <= 0) r.IDLEEvent.Invoke();
}

}  // namespace

void KeyboardThrottle::Update(VeltraData& data, const TrackKeys& keys, float deltaTime) {
    const float axis = keys.Up == keys.Down ? 0.0f : keys.Up ? 1.0f : -1.0f;
    // Written every call, even when no record uses the mode.
    VeltraData::KeyboardInputValue = axis;
    for (Train& t : data.Trains)
        if (t.IsActive && t._FollowerAnimation == FollowerAnimation::KeyboardInput)
            Drive(t, axis, keys.Space, deltaTime);
    for (Follower& f : data.Followers)
        if (f.IsActive && f._FollowerAnimation == FollowerAnimation::KeyboardInput)
            Drive(f, axis, keys.Space, deltaTime);
}
