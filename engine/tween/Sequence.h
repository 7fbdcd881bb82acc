#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween: it has an id, loops,
// a target and a completion callback like any other. Build it in one go, before its first frame;
// a tween given to a sequence no longer plays on its own, and one that has already begun playing
// cannot be given to a sequence.
#include "engine/tween/Tween.h"

namespace eng {

class SequenceNode;

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    // Starts together with the part appended last.
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Called once per loop when the timeline reaches this point.
    Sequence& AppendCallback(std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<SequenceNode> node);
    SequenceNode& Timeline() const;
};

}  // namespace eng
