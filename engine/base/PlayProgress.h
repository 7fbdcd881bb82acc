#pragma once
// How many levels have come to an end (won or lost) in this run. A headless run that sees none
// for kMaxFramesPerLevel frames (the setting "max_frames_per_level") is stuck (a level that never loads, a track that
// never ends, a start scene with no game in it) and stops with exit 1, so that no test or CI run waits on it until its
// frame cap, or for ever.
namespace eng {

class PlayProgress {
public:
    // Far beyond any level's length: about seventeen minutes of play at 60 frames a second.
    static constexpr long kMaxFramesPerLevel = 60000;

    static void LevelFinished();
    static long LevelsFinished();
    // A new run starts (the runner and tests).
    static void Reset();
};

}  // namespace eng
