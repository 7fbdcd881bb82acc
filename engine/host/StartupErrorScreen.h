#pragma once
// The screen a window run shows when start-up cannot go on (Startup.h): what went wrong, in
// the one line that names the file and field, over everything else, until the player closes
// the window.
#include <string>

namespace eng {

class StartupErrorScreen {
public:
    static constexpr int kSortOrder = 32000;  // above every game canvas and the ad overlay
    // Builds the screen in the current engine.
    static void Show(const std::string& line);
};

}  // namespace eng
