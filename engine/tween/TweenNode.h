#pragma once
// What every tween shares, plain ones and sequences alike: identity, delay, loops, the object it
// is bound to, its completion callback, and the step from "seconds since start" to what to show.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Guard.h"
#include "engine/core/Ref.h"

namespace eng {

class TweenNode {
public:
    virtual ~TweenNode() = default;

    std::string id;
    double delay = 0;
    int loops = 1;  // -1: endless; each loop restarts from the start values
    std::function<void()> onComplete;

    // The tween dies, without completing, once this object has been destroyed.
    void SetTarget(Object* target);
    bool TargetLost() const { return mHasTarget && !mTarget; }
    bool IsBoundTo(const Object* target) const { return mHasTarget && mTarget.GetObjectBase() == target; }
    // The object it is bound to; null when unbound or lost.
    const Object* Target() const { return mHasTarget ? mTarget.GetObjectBase() : nullptr; }

    // Seconds of one loop, delay excluded.
    virtual double CycleDuration() const = 0;
    // Delay plus every loop; only meaningful for a finite number of loops.
    double TotalDuration() const { return delay + CycleDuration() * (loops < 1 ? 1 : loops); }

    // Shows the state `time` seconds after the tween started (delay included), firing on the way
    // whatever it passes. Time only moves forward.
    void Advance(double time);

    void Kill() { mKilled = true; }
    bool Completed() const { return mCompleted; }
    bool Active() const { return !mKilled && !mCompleted; }
    bool Begun() const { return mBegun; }
    // Set once the tween belongs to a sequence, which then drives it.
    bool nested = false;

    // Back to the start of the first loop for a sequence's next loop; start values stay.
    void Restart();

    // Names the tween in log lines of failed callbacks.
    std::string Where() const;

    // Moments closer than this count as reached, so that intervals made of whole frames end in
    // their frame despite rounding.
    static constexpr double kEpsilon = 1e-6;

protected:
    // First time the tween is reached: read start values.
    virtual void OnBegin() {}
    // Show the state `cycleTime` seconds into the current loop (0..CycleDuration).
    virtual void OnRender(double cycleTime) = 0;
    virtual void OnRestart() {}
    // Runs a one-off callback in a guard.
    void Call(const std::function<void()>& fn);
    // Runs a per-frame callback (a setter) in a guard; a failure kills the tween, so that it is
    // reported once rather than every frame.
    void CallOrKill(const std::function<void()>& fn);
    // The same for a callable of any type, called as it is: a tween's per-frame step, which
    // would otherwise be wrapped in a std::function every frame.
    template <class Fn>
    void RunOrKill(Fn&& fn) {
        if (!Guard::Run([this] { return Where(); }, fn)) mKilled = true;
    }

private:
    void Finish();

    Ref<Object> mTarget;
    bool mHasTarget = false;
    bool mBegun = false;
    bool mKilled = false;
    bool mCompleted = false;
    long mCycle = 0;
};

}  // namespace eng
