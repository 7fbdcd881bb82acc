#pragma once
// The keyboard-driven mode (FollowerAnimation::KeyboardInput). Once a frame the track reads the
// up and down arrows and the space key and updates the throttle (KeyGravity, 0..1) of every
// running train and active simple follower in that mode; movement steps then move them by
// their usual step times the throttle.
//
//   state "forward"  (up held, down not):   throttle rises by Acceleration per second, up to 1
//   state "backward" (down held, up not):   throttle falls by BrakesForce per second, down to 0
//   state "neutral"  (neither, or both):    throttle kept: the train coasts
//   space pressed:                          throttle 0 at once
//
// VeltraData::KeyboardInputValue holds the key axis of the frame (+1 forward, -1 backward,
// 0 neutral). With KeyboardEvents set, a record raises OnMoveEvent when its throttle leaves 0,
// IDLEEvent when it comes back to 0, and SpaceEvent when space is pressed.
#include <functional>

struct VeltraData;

struct TrackKeys {
    bool Up = false;     // up arrow held
    bool Down = false;   // down arrow held
    bool Space = false;  // space pressed this frame
};

class KeyboardThrottle {
public:
    // Where the keys come from; the input layer sets it. Unset, no key is ever down.
    static inline std::function<TrackKeys()> KeySource;

    static TrackKeys ReadKeys() { return KeySource ? KeySource() : TrackKeys{}; }
    // One frame of the mode for every record of the network that uses it.
    static void Update(VeltraData& data, const TrackKeys& keys, float deltaTime);
};
