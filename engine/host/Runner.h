#pragma once
// Sets the platform up from the command line and runs the frame loop.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

struct RunOptions {
    bool headless = false;
    bool verbose = false;  // every log line on the console too, not only warnings and errors
    long frames = 0;       // 0: until the game quits
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string settingsFile;
    std::string assetsDir;
    std::string inputFile;  // scripted input timeline (engine/input/InputTimeline.h)
    std::string executablePath;
    std::string screenshotFile;  // window runs: frame `frames` is written here as a PNG
    // Called once the engine exists, before the start scene loads: where the caller adds its
    // own engine parts (the built-in player).
    std::function<void()> onEngineReady;
};

class Runner {
public:
    // Assets, settings, data folder, log, prefs and the random seed. Throws on bad settings.
    static void Prepare(const RunOptions& options);
    // Runs the fixed-step headless loop from the scene named by the "start_scene" setting and
    // prints a one-line summary. Returns the process exit code.
    static int RunHeadless(const RunOptions& options);
    // Opens the window and plays from the same scene with real frame time (WindowLoop.h), the
    // window's parts loaded for it (WindowModule.h).
    static int RunWindow(const RunOptions& options);
};

}  // namespace eng
