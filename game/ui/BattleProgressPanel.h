#pragma once
// The in-level progress display of one stage type: level label, bar and score line.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stage/BattleStageType.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class BattleProgressPanel : public BasePanel {
    ENG_COMPONENT(BattleProgressPanel)
public:
    BattleStageType battleType = BattleStageType::Stage;
    eng::Ref<eng::Animator> mAnimator;  // may be absent
    eng::Ref<eng::Text> levelNoText;
    eng::Ref<eng::Image> gameProgressImg;
    eng::Ref<eng::Text> gameProgressText;

    void Init() override {}
    // Shows only the display of the stage being played; the gold one only once its run is on.
    void Open() override;
    void Refresh();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
