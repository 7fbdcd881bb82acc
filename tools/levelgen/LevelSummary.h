#pragma once
// One line about a level for whoever designs it: its pickups and points, the junctions where
// the train stops to be steered, and its shortest loop, the one a long train can catch its own
// tail in (a loop shorter than the train, 30 units, is one where the head can meet its wagons).
#include <string>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelLayout.h"
#include "tools/levelgen/LevelTrack.h"

namespace levelgen {

class LevelSummary {
public:
    static std::string Of(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout);
};

}  // namespace levelgen
