#pragma once
// A short side-to-side shake of the main camera, for a crash to be felt. Only the camera's x
// moves, which nothing else of the game sets (the controller follows along z and the camera
// follower along y), and it ends exactly where it began.
namespace Tovric {

class CameraShake {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kAmplitude = 0.35f;  // world units
    static constexpr const char* kTweenId = "camera_shake";

    // Nothing without a main camera; a shake already running is ended first.
    static void Start();
};

}  // namespace Tovric
