#pragma once
// A picture of a level seen from above, for whoever designs one: the branches with their keys,
// the junctions with their names, trees (green), gold pieces (yellow), the train (red, the head
// darker) and the direction pointers' arrows. +Z points up in the picture, as on the screen.
#include <string>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelLayout.h"
#include "tools/levelgen/LevelTrack.h"

namespace levelgen {

class LevelMap {
public:
    static constexpr int kPixelsPerUnit = 8;

    // Writes a PNG file. Throws std::runtime_error when it cannot.
    static void Write(const std::string& path, const LevelDescription& level, const LevelTrack& track,
                      const LevelLayout& layout);
};

}  // namespace levelgen
