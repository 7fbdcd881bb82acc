#pragma once
// Frame time as the engine advances it: fixed steps in headless runs, real time in the window.
namespace eng {

class Time {
public:
    static float DeltaTime();
    static double RunningTime();
    static long FrameCount();
    // Wall-clock seconds since the engine started, for measurements only.
    static double RealtimeSinceStartup();
};

}  // namespace eng
