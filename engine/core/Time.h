#pragma once
// Frame time as the engine advances it: fixed steps in headless runs, real time in the window.
namespace eng {

class Time {
public:
    static float DeltaTime();
    static double RunningTime();
    static long FrameCount();
};

}  // namespace eng
