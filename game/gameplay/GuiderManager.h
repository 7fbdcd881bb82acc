#pragma once
// Times the player's inactivity during a run to open the tutorial hint.
#include "game/shell/Singleton.h"

namespace Tovric {

class GuiderManager : public Singleton<GuiderManager> {
    ENG_COMPONENT(GuiderManager)
public:
    float GuideTime = 4.0f;  // seconds idle before the hint opens; "guide_animation" replaces it
    float noOperateTime = 0.0f;
    bool needListen = false;

    // The player acted: the idle count starts again, watching stops and the hint closes.
    void OperateActing();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
