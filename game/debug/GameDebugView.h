#pragma once
// The game's part of the debug view (F3, or the setting "debug_overlay"): the run's score and
// state, the junction the train waits at with its candidate branches drawn from it, and the
// built-in player's chosen route drawn along the track.
#include <string>
#include <vector>

namespace Tovric {

class GameDebugView {
public:
    // Adds the view's source to the engine's debug overlay, once per run of the program.
    static void Attach();
    // What the source does each drawn frame while the view is on: adds lines, submits shapes.
    static void Describe(std::vector<std::string>& lines);
};

}  // namespace Tovric
