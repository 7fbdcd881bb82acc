#pragma once
// What the built-in player notes about one level while it plays it, frame by frame: how often
// the head car was inside the view, how close the head came to a wagon it could have run into,
// the swipes it sent and the continues the level took. Read out into the level's report.
#include <limits>

namespace Tovric {

class PlayerController;

class LevelWatch {
public:
    // The head counts as in view with its viewport x and y within kMargin..1-kMargin.
    static constexpr float kMargin = 0.05f;

    // Once a frame while the level is played.
    void Frame(const PlayerController& controller);
    void Swiped() { ++mSwipes; }

    long Frames() const { return mFrames; }
    long FramesInView() const { return mFramesInView; }
    double ShareInView() const {
        return mFrames > 0 ? static_cast<double>(mFramesInView) / static_cast<double>(mFrames) : 0;
    }
    int Swipes() const { return mSwipes; }
    int Continues() const { return mContinues; }
    // The least distance seen between the head and a shown wagon that can be hit; infinity when
    // none was ever shown.
    float Closest() const { return mClosest; }
    bool SawHittableWagon() const { return mClosest < std::numeric_limits<float>::infinity(); }

private:
    long mFrames = 0;
    long mFramesInView = 0;
    int mSwipes = 0;
    int mContinues = 0;
    bool mGameOver = false;
    float mClosest = std::numeric_limits<float>::infinity();
};

}  // namespace Tovric
