#pragma once
// A timeline of tweens, intervals and callbacks. Each appended part starts where the previous
// one ends; a joined tween starts with the part before it.
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace eng {

class SequenceNode : public TweenNode {
public:
    void Append(std::shared_ptr<TweenNode> tween);
    void Join(std::shared_ptr<TweenNode> tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);

    double CycleDuration() const override { return mEnd; }

protected:
    void OnRender(double cycleTime) override;
    void OnRestart() override;

private:
    struct Part {
        double start;
        std::shared_ptr<TweenNode> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };
    void Add(std::shared_ptr<TweenNode> tween, double start);

    std::vector<Part> mParts;  // in order of their start
    double mEnd = 0;
    double mLastStart = 0;
};

}  // namespace eng
