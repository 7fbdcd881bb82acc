#pragma once
// The ways into the pause card during a run: the pause button in the top corner (shown only
// while a run is on and not held), Escape (which leaves the card again), and the window losing
// the focus, after which the player comes back to the card rather than to a running train.
// Outside a run Escape keeps its meaning of the back key.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tovric {

class PauseTrigger : public eng::Component {
    ENG_COMPONENT(PauseTrigger)
public:
    eng::Ref<eng::Button> pauseBtn;

    void OnClickPause();
    // Escape during a run: pauses it, or resumes it from the card. False when there is no run
    // for it to act on, so the key goes on to its back-key meaning.
    bool TakeBackKey();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Tovric
