#pragma once
// One line about a level for whoever designs it, the figures a difficulty ramp is read from: its
// junctions (and those where the train stops to be steered), pickups and pass score, the longest
// train it grows and how many of its wagons the head could run into, its shortest loop (the one a
// long train can catch its own tail in: the wagons that can be hit ride 24 to 30 units behind the
// head), the length of its track, and how near the track comes to the sides of the narrowest view.
#include <string>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelLayout.h"
#include "tools/levelgen/LevelTrack.h"

namespace levelgen {

class LevelSummary {
public:
    // The shipped "collect_tree_increase_carriage": points per wagon shown.
    static constexpr int kPointsPerWagon = 10;

    static std::string Of(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout);
};

}  // namespace levelgen
