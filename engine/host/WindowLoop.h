#pragma once
// The windowed frame loop: real frame time (capped), events from SDL, drawing, and the
// screenshot of a chosen frame. Paused while the window is minimised.
#include "engine/host/Runner.h"

namespace eng {

class WindowLoop {
public:
    // Plays from the scene named by the "start_scene" setting until the window closes, the
    // game quits or `frames` frames have run; then prints a one-line summary with the frame
    // rate. With a screenshot file, frames advance at the fixed 1/60 s step (so frame N shows
    // the same moment on every machine) and frame `frames` is written as a PNG.
    static int Run(const RunOptions& options);
};

}  // namespace eng
