#pragma once
// Times the player's inactivity during a run to open the tutorial hint: once a run is on and
// the player has not steered for GuideTime seconds, the hint opens; the first steering input
// closes it, and it does not come back until the next run starts watching again.
#include "game/persistence/TuningSubscription.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class GuiderManager : public Singleton<GuiderManager> {
    ENG_COMPONENT(GuiderManager)
public:
    float GuideTime = 4.0f;  // seconds idle before the hint opens; "guide_animation" replaces it
    float noOperateTime = 0.0f;
    bool needListen = false;

    // Completes the designed interface; nothing in the game calls it.
    void Listen(bool listen) { needListen = listen; }
    // The player acted: the idle count starts again, watching stops and the hint closes.
    void OperateActing();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    TuningSubscription mTuning;
};

}  // namespace Tovric
