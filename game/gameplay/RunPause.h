#pragma once
// The run's own time, held while the player has paused: the level scene stands still (its
// train, its tweens and animations, its routines and its swipe detector), and the idle hint's
// count waits. What lives outside the level (the screens, the sounds, the music) goes on, so
// the pause card can be used.
namespace Tovric {

class RunPause {
public:
    // Holds the level of the current player controller; nothing without one.
    static void Pause();
    static void Resume();
    static bool IsPaused();
};

}  // namespace Tovric
