#pragma once
// What a level file may set a track's movers to: far beyond any level of the game, and a bound
// so that a damaged number is refused at load, naming its field, rather than a train that
// leaps past its track or a wait that never ends.
inline constexpr float kMaxSpeed = 1000.0f;         // distance per second per movement step
inline constexpr float kMaxDelaySeconds = 3600.0f;  // before a mover's OnAwakeEvent
