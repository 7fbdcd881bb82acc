#pragma once
// The treasure chest: reached from a won stage with the full three keys. Each key opens one box
// of the player's choice; a box gives 100 gold, or rarely the best reward, a train, which is
// always in the last closed box. Out of keys the player may refill them by watching a video, or
// leave; with every box open the player goes on to the next level.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/TreasureKeyUI.h"
#include "game/ui/TreasureReward.h"

namespace Tovric {

class TreasureBoxUI;
struct TrainInfo;

class TreasureChestPanel : public BasePanel {
    ENG_COMPONENT(TreasureChestPanel)
public:
    static constexpr int kGoldReward = 100;
    static constexpr int kFullKeys = 3;
    // Said as the store's draw page says it once its trains are all the player's.
    static constexpr const char* kAllChestTrainsOwned = "Every chest train is yours!";

    // Shown once the train was found during this visit, and while every chest train is owned.
    eng::Ref<eng::Image> bestRewardCheck;
    // Optional: which train the best reward is (the next chest train not owned yet), painted
    // in its colour, and once found the notice that it is the player's.
    eng::Ref<eng::Text> bestRewardText;
    eng::Ref<eng::Image> bestRewardImg;
    eng::Ref<eng::Button> btnGetKey;
    eng::Ref<eng::Button> btnBack;
    eng::Ref<eng::Button> btnNextLevel;
    eng::Ref<eng::Text> goldNumText;
    std::vector<TreasureKeyUI> keys;  // in display order
    std::vector<eng::Ref<TreasureBoxUI>> boxes;
    eng::Ref<eng::Text> choosBoxTips;
    eng::Ref<eng::SceneObject> goldTarget;  // where the coins fly to
    bool hasGetBestReward = false;
    eng::Ref<eng::Animator> animator;  // fetched from the panel's object

    void Init() override;
    // Every visit starts with all boxes closed and the best reward not yet found.
    void Open() override;
    void Refresh();
    // The reward of the box just opened, which counts among the open ones. Once every chest
    // train is the player's there is no train left to give, and the box that held it gives gold.
    void GetReward(TreasureRewardType& rewardType, int& num) const;
    void UseKey();
    // Three more keys for a watched video. Free, they would open every box of every visit, and
    // with it take a train from the last box each time the chest comes round.
    void OnClickGetKey();
    // The video's reward: the keys are full again.
    void OnKeyVideoRewarded();
    // A box gave the train: the next chest train becomes the player's, and the best reward
    // says which. Returns that train; null once every chest train is the player's.
    const TrainInfo* GetBestReward();
    // The back and the next-level button alike: on to the next level.
    void OnClickBack();

    void Visit(eng::FieldVisitor& v) override;

private:
    int OpenedBoxes() const;
    static bool ChestTrainLeft();
    // The best reward shows `train` (left as it is for none) above `note`.
    void ShowBestReward(const TrainInfo* train, const std::string& note);
    // The chest train a visit can give: the first one not owned yet.
    void ShowNextBestReward();
};

}  // namespace Tovric
