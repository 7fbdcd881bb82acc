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
    // The game cannot go on, whether starting or long started: a scene load that failed leaves
    // whoever waits for it waiting for ever (a damaged level met after the first). Kept and
    // shown like a start-up failure: the headless run quits and exits 1, a window shows the
    // error screen.
    static void Halt(const std::string& line);
    // Start-up failed, or the game halted.
    static bool Failed();
    // The game halted after start-up was done.
    static bool HaltedAfterStart();
    static const std::string& Failure();

    // The game is playable: failures from now on are ordinary errors of a callback.
    static void Done();
    static bool InProgress();

    // A new run starts (the runner and tests).
    static void Reset();
};

}  // namespace eng
