#pragma once
// The fail panel's Continue tapped while its video is still on its way (the first seconds after
// start-up, or right after the last one was watched): rather than "no video" at once, the button
// shows a small "Loading video…" spinner and the countdown holds, until the video has loaded
// (it then plays), a load fails or the wait runs out (then the usual no-video notice).
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tovric {

class ContinueVideoWait : public eng::Component {
    ENG_COMPONENT(ContinueVideoWait)
public:
    // Longer than a video usually takes to load, short enough that a player still waits.
    static constexpr float kMaxWaitSeconds = 8;

    eng::Ref<eng::SceneObject> mSpinner;  // on the button, in place of its icon and label
    eng::Ref<eng::Button> mButton;        // the Continue button, not to be tapped twice
    eng::Ref<eng::Animator> mCountdown;   // the panel's animator, whose countdown holds

    // Waits when the continue video is loading, and then runs `then` once, whatever came of
    // it. False, with nothing held, when there is nothing to wait for.
    bool Begin(std::function<void()> then);
    // The player went another way (declined, the panel closed): the wait ends, `then` unrun.
    void Cancel();
    bool Waiting() const { return static_cast<bool>(mThen); }

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override { Cancel(); }

private:
    void Show(bool waiting);

    std::function<void()> mThen;
    float mWaited = 0;
    int mFailuresBefore = 0;
};

}  // namespace Tovric
