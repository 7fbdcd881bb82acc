#pragma once
// One box of the treasure chest screen. A key opens it: it plays its effect, asks the panel for
// the reward and spends the key; gold shows over the box and its coins fly one after another to
// the gold total, which is credited when the last coin lands.
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TreasureReward.h"

namespace Tovric {

class TreasureBoxUI : public eng::Component {
    ENG_COMPONENT(TreasureBoxUI)
public:
    static constexpr const char* kGoldMoveTweenId = "treasure_box_gold_move";
    static constexpr float kCoinFlightSeconds = 0.2f;

    TreasureBoxUIStattus boxUIStattus = TreasureBoxUIStattus::Closed;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::ParticleEffect> clickEffect;  // its object shows while the box is open
    eng::Ref<eng::Image> boxImg;                // the closed box; disabled while open
    eng::Ref<eng::SceneObject> goldRoot;
    eng::Ref<eng::Text> goldNum;
    std::vector<eng::Ref<eng::SceneObject>> moveGolds;  // the coins that fly to the total

    void Init();
    // Closed again, as every visit starts.
    void Open();
    void Refresh();
    void OnClick();
    void GetGold(int num);
    void GetTrain();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
