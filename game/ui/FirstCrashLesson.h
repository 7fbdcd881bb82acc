#pragma once
// The second lesson: on the first level whose train grows long enough for the head to run into
// it, a short card says not to, while the train waits at the first junction of the run. It shows
// once in the game's life (remembered in the preferences), and goes when the train goes on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tovric {

class FirstCrashLesson : public eng::Component {
    ENG_COMPONENT(FirstCrashLesson)
public:
    static constexpr const char* kSeenPref = "FirstCrashLessonSeen";

    eng::Ref<eng::SceneObject> mCard;

    // The level in play lets the train grow, at its pass score, past the wagons that ride too
    // close behind the head to be hit.
    static bool CrashPossible();
    bool Showing() const { return mCard && mCard->ActiveSelf(); }

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Show(bool shown);

    bool mShown = false;  // shown at this junction: the train going on from it ends the lesson
};

}  // namespace Tovric
