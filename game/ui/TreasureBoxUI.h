#pragma once
// One box of the treasure chest screen. A key opens it: it plays its effect, asks the panel for
// the reward and spends the key; gold shows over the box and its coins fly one after another to
// the gold total. The gold is the player's, and saved, the moment the box gives it: a player who
// leaves or closes the game while the coins are still in the air keeps it. The flight is only
// the picture, and the total on the screen takes the box's gold in when the last coin lands.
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
    // Optional: what the box shows when it gave the train. Without it the open box alone would
    // read as one more gold box whose gold never arrives.
    eng::Ref<eng::SceneObject> trainRoot;
    // Optional, on that tag: the train picture, painted in the colours of the train the box gave.
    eng::Ref<eng::Image> trainImg;
    std::vector<eng::Ref<eng::SceneObject>> moveGolds;  // the coins that fly to the total

    void Init();
    // Closed again, as every visit starts.
    void Open();
    void Refresh();
    void OnClick();
    void GetGold(int num);
    void GetTrain();
    // Gold this box has credited whose coins have not landed yet.
    int GoldInFlight() const { return mGoldInFlight; }

    void Visit(eng::FieldVisitor& v) override;

private:
    int mGoldInFlight = 0;
};

}  // namespace Tovric
