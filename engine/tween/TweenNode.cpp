/*
 * Turns elapsed time into begin, render, restart and finish steps. Advance takes off the delay,
 * begins once, closes every loop that has passed and then renders the position in the current one.
 * User code run on the way may kill the tween, so Active is asked again after such steps.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"

namespace eng {

void TweenNode::SetTarget(Object* target) {
    mTarget.SetObjectBase(target);
    // Lets TargetLost tell a destroyed target from a tween that never had one.
    mHasTarget = target != nullptr;
}

std::string TweenNode::Where() const {
    std::string where = "tween";
    if (!id.empty()) where += " '" + id + "'";
    if (Object* t = mTarget.GetObjectBase()) where += " on '" + t->Name() + "'";
    return where;
}

void TweenNode::Call(const std::function<void()>& fn) {
    if (fn) Guard::Run([this] { return Where(); }, fn);
}

void TweenNode::CallOrKill(const std::function<void()>& fn) {
    if (fn && !Guard::Run([this] { return Where(); }, fn)) mKilled = true;
}

void TweenNode::Restart() {
    // mBegun stays set, so OnBegin does not run again.
    mCompleted = false;
    mCycle = 0;
    OnRestart();
}

void TweenNode::Finish() {
    mCompleted = true;
    Call(onComplete);
}

void TweenNode::Advance(double time) {
    if (!Active()) return;
    if (TargetLost()) {
        mKilled = true;
        return;
    }
    const double t = time - delay;
    if (t < -kEpsilon) return;
    if (!mBegun) {
        mBegun = true;
        OnBegin();
        if (!Active()) return;
    }
    const double cycle = CycleDuration();
    const bool endless = loops < 0;
    const long count = std::max(1, loops);
    // A loop without length would divide by zero below, so it renders once and finishes, whatever
    // the loop count.
    if (cycle <= kEpsilon) {
        OnRender(cycle);
        if (Active()) Finish();
        return;
    }
    // With a cycle of 0.5, 3 loops and t = 1.2, reached is 2: two loops are closed and 0.2 is left
    // to render.
    long reached = static_cast<long>(std::floor((std::max(t, 0.0) + kEpsilon) / cycle));
    if (!endless) reached = std::min(reached, count);
    while (mCycle < reached) {
        OnRender(cycle);  // ends the current loop, firing what is left in it
        if (!Active()) return;
        ++mCycle;
        if (!endless && mCycle >= count) {
            Finish();
            return;
        }
        OnRestart();
    }
    double local = t - static_cast<double>(mCycle) * cycle;
    // Snap to the ends: a steep ease (circular) would turn a rounding residue into a visible step.
    if (local < kEpsilon) local = 0;
    if (local > cycle - kEpsilon) local = cycle;
    OnRender(local);
}

}  // namespace eng
