#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"

namespace eng {

void SequenceNode::Add(std::shared_ptr<TweenNode> tween, double start) {
    if (!tween) throw std::logic_error("Sequence: cannot add an empty tween");
    if (tween.get() == this) throw std::logic_error("Sequence: cannot add a sequence to itself");
    if (nested) throw std::logic_error("Sequence: cannot add to a sequence that is already inside another");
    if (tween->nested) throw std::logic_error("Sequence: the tween already belongs to a sequence");
    if (tween->Begun()) throw std::logic_error("Sequence: the tween is already playing on its own");
    if (tween->loops < 0) {
        Log::Warning(LogCategory::Tween,
                     "Sequence: an endless tween inside a sequence plays once (" + tween->Where() + ")");
        tween->loops = 1;
    }
    tween->nested = true;
    mLastStart = start;
    // With the end at 2, joining a 1 second tween at 0 leaves it at 2, while a 3 second one moves
    // it to 3.
    mEnd = std::max(mEnd, start + tween->TotalDuration());
    mParts.push_back(Part{start, std::move(tween), {}});
}

void SequenceNode::Append(std::shared_ptr<TweenNode> tween) {
    Add(std::move(tween), mEnd);
}

void SequenceNode::Join(std::shared_ptr<TweenNode> tween) {
    Add(std::move(tween), mLastStart);
}

void SequenceNode::AppendInterval(double seconds) {
    // The last start stays put, so a Join after an interval still starts with the part before the
    // interval.
    mEnd += std::max(0.0, seconds);
}

void SequenceNode::AppendCallback(std::function<void()> callback) {
    mLastStart = mEnd;
    mParts.push_back(Part{mEnd, nullptr, std::move(callback)});
}

void SequenceNode::OnRender(double cycleTime) {
    for (Part& part : mParts) {
        if (!Active()) return;
        if (part.tween) {
            // A part already over, or not yet reached, shows nothing: skipping it here keeps a
            // long-running sequence's frame to the part that plays. (A part not yet reached whose
            // target is gone is dropped when it is reached, which shows the same.)
            const double partTime = cycleTime - part.start;
            if (!part.tween->Active() || partTime - part.tween->delay < -kEpsilon) continue;
            // A part whose own target is gone drops out; the rest of the timeline goes on.
            part.tween->Advance(partTime);
        } else if (!part.fired && cycleTime + kEpsilon >= part.start) {
            part.fired = true;
            Call(part.callback);
        }
    }
}

void SequenceNode::OnRestart() {
    for (Part& part : mParts) {
        part.fired = false;
        if (part.tween) part.tween->Restart();
    }
}

}  // namespace eng
