#pragma once
// A tween of one eased value over a fixed time: `begin` reads the start values when the tween is
// first reached, `apply` shows the eased progress (0..1, past 1 for overshooting eases).
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace eng {

class ValueTweenNode : public TweenNode {
public:
    ValueTweenNode(double seconds, std::function<void()> begin, std::function<void(float)> apply);

    Ease ease = Ease::OutQuad;

    double CycleDuration() const override { return mSeconds; }

protected:
    void OnBegin() override;
    void OnRender(double cycleTime) override;

private:
    double mSeconds;
    std::function<void()> mBegin;
    std::function<void(float)> mApply;
};

}  // namespace eng
