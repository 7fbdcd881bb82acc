#pragma once
// Whether the game is still starting (until its first level is playable) and why start-up
// could not go on. A start-up that cannot go on ends clearly instead of leaving the player at
// the loading bar: headless runs exit non-zero with the failure's one line, window runs show it
// on an error screen and exit when it is closed.
#include <string>

namespace eng {

class Startup {
public:
    // Start-up cannot go on: keeps `line` (which names the file, line and field at fault; the
    // caller has logged it) if it is the first; headless runs are asked to quit. Ignored once
    // start-up is done.
    static void Fail(const std::string& line);
    static bool Failed();
    static const std::string& Failure();

    // The game is playable: failures from now on are ordinary errors of a callback.
    static void Done();
    static bool InProgress();

    // A new run starts (the runner and tests).
    static void Reset();
};

}  // namespace eng
