#pragma once
// The ring around the continue offer: full when the fail panel opens, it empties while the
// panel's animator plays its countdown state, so the player sees how long the offer stands,
// with the whole seconds left in its middle. The state itself (with FailedAnimatorStatus)
// decides when the offer runs out; the ring only shows it. Once the countdown has played
// through with the offer still standing (a video that did not play brings it back), there is
// no time left to count: the middle shows the icon instead.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovric {

class CountdownRing : public eng::Component {
    ENG_COMPONENT(CountdownRing)
public:
    eng::Ref<eng::Animator> mAnimator;
    std::string mState = "countdown";
    eng::Ref<eng::Image> mRing;        // the own image when not set
    eng::Ref<eng::Text> mSecondsText;  // optional: the seconds left
    eng::Ref<eng::SceneObject> mIcon;  // optional: shown in their place once none are left

    void Visit(eng::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    eng::Image* Ring() const;
    float CountdownLength() const;
    // The middle of the ring: the seconds left, or the icon when `secondsLeft` is negative.
    void ShowMiddle(float secondsLeft);

    bool mCounting = false;  // the countdown has begun since the ring was shown
};

}  // namespace Tovric
