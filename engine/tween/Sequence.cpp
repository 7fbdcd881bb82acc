/*
 * Puts a chainable interface over a SequenceNode: Create starts the node playing at once, and each
 * building call forwards to it and returns the same sequence.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>

#include "engine/tween/SequenceNode.h"

namespace eng {

Sequence::Sequence(std::shared_ptr<SequenceNode> node) : Tween(std::move(node)) {}

Sequence Sequence::Create() {
    auto node = std::make_shared<SequenceNode>();
    Play(node);
    return Sequence(node);
}

SequenceNode& Sequence::Timeline() const {
    // A default-constructed Sequence has no node to build on.
    if (!mNode) throw std::logic_error("Sequence: use Sequence::Create() to make one");
    // The unchecked cast relies on the private constructor, which takes nothing but a
    // SequenceNode.
    return static_cast<SequenceNode&>(*mNode);
}

Sequence& Sequence::Append(const Tween& tween) {
    Timeline().Append(tween.Node());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Timeline().Join(tween.Node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Timeline().AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Timeline().AppendCallback(std::move(callback));
    return *this;
}

}  // namespace eng
