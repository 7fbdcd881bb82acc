#pragma once
// Loads the window's parts when a window opens. They are a module of their own, next to the
// binary, so that a headless run (tests, benchmarks, level checks, servers) maps no drawing,
// SVG, sound-output or windowing library: those cost start-up time and memory it has no use for.
#include <string>

#include "engine/host/Runner.h"

namespace eng {

class WindowModule {
public:
    // Where the binary looks for the module: beside its own file.
    static std::string Path(const std::string& executablePath);
    // Loads the module and plays in the window (WindowLoop::Run). Throws std::runtime_error
    // naming the module's path and the loader's reason when it cannot be loaded.
    static int Run(const RunOptions& options);
};

}  // namespace eng
