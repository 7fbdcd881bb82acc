#pragma once
// The pause card over a held run: resume it, switch sound, music and vibration, or go home (the
// run ends and the level starts again from the home screen, as a retry does).
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class PausePanel : public BasePanel {
    ENG_COMPONENT(PausePanel)
public:
    eng::Ref<eng::Button> resumeBtn;
    eng::Ref<eng::Button> homeBtn;
    eng::Ref<eng::Animator> mAnimator;  // fetched from the panel's object

    // Holds the run and opens the card; nothing unless a run is on and not held already.
    void PauseRun();
    void OnClickResume();
    void OnClickHome();
    // Whether a run is on that a pause would hold: started, not over, not on a result.
    static bool CanPause();

    void Init() override;
    void Open() override;

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
