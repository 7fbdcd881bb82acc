/*
 * Turns elapsed cycle time into eased progress for the apply callback, once the begin callback has
 * run.
 */
#include "engine/tween/ValueTweenNode.h"

#include <algorithm>

namespace eng {

ValueTweenNode::ValueTweenNode(double seconds, std::function<void()> begin, std::function<void(float)> apply)
    : mSeconds(std::max(0.0, seconds)), mBegin(std::move(begin)), mApply(std::move(apply)) {}

void ValueTweenNode::OnBegin() {
    CallOrKill(mBegin);
}

void ValueTweenNode::OnRender(double cycleTime) {
    // A zero duration jumps straight to the end value instead of dividing by zero.
    const float progress = mSeconds <= 0 ? 1.0f : static_cast<float>(cycleTime / mSeconds);
    const float eased = EaseAt(ease, progress);
    RunOrKill([&] { mApply(eased); });
}

}  // namespace eng
