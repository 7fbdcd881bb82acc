#pragma once
// Refuses a description whose network the game could not run on, or that a player could not
// steer through. The track's own rules: unique branch keys and junction names, at least two
// nodes per branch, every branch end a junction (no dead ends), a junction only where it starts
// or ends each of its branches, and each junction listing exactly the branches that start or end
// there. The game's: the train starts on the lead-in branch 34; arriving anywhere, the train can
// go on; and the branches leaving a junction point clearly up, down, left or right, each its own
// way, so that a swipe can pick any of them.
//
// Geometry (branch lengths, the train's place) is checked where it is measured, in LevelTrack
// and LevelLayout; whether the track stays in view, in LevelView.
#include <string>
#include <vector>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

class LevelChecker {
public:
    // The key of the lead-in branch: junctions never offer it.
    static constexpr int kLeadIn = 34;
    // How far a branch's first node beyond a junction may stray from up, down, left or right.
    static constexpr float kBearingTolerance = 20.0f;

    // Every fault found, each naming its place; empty when the description is sound.
    static std::vector<std::string> Problems(const LevelDescription& level);
    // Throws LevelError with the problems, if there are any.
    static void Check(const LevelDescription& level);
};

}  // namespace levelgen
