#pragma once
// The ring around the continue offer: full when the fail panel opens, it empties while the
// panel's animator plays its countdown state, so the player sees how long the offer stands.
// The state itself (with FailedAnimatorStatus) decides when the offer runs out; the ring only
// shows it.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tovric {

class CountdownRing : public eng::Component {
    ENG_COMPONENT(CountdownRing)
public:
    eng::Ref<eng::Animator> mAnimator;
    std::string mState = "countdown";
    eng::Ref<eng::Image> mRing;  // the own image when not set

    void Visit(eng::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    eng::Image* Ring() const;

    bool mCounting = false;  // the countdown has begun since the ring was shown
};

}  // namespace Tovric
