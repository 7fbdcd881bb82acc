#pragma once
// Frame time for the window: the real time since the last frame, capped so that a stall (a
// dragged window, a slow disk) never throws the train past a trigger in one step.
namespace eng {

class FrameClock {
public:
    static constexpr float kMaxStep = 0.1f;
    static constexpr float kFirstStep = 1.0f / 60.0f;

    // `now` in seconds from any fixed origin. The first tick after construction or Reset
    // returns kFirstStep.
    float Tick(double now);
    // After a pause: the time spent paused does not count.
    void Reset() { mStarted = false; }

private:
    bool mStarted = false;
    double mLast = 0;
};

}  // namespace eng
