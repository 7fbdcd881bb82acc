#include "game/ui/TreasureBoxUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/GameSound.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/ui/MainUI.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

void TreasureBoxUI::Init() {
    btn->OnClick().AddListener([this] { OnClick(); });
}

void TreasureBoxUI::Open() {
    boxUIStattus = TreasureBoxUIStattus::Closed;
    Refresh();
}

void TreasureBoxUI::Refresh() {
    goldRoot->SetActive(false);
    goldNum->GetObject()->SetActive(false);
    if (trainRoot) trainRoot->SetActive(false);
    const bool open = boxUIStattus == TreasureBoxUIStattus::Open;
    boxImg->SetEnabled(!open);
    btn->SetInteractable(!open);
    clickEffect->GetObject()->SetActive(open);
    for (const auto& coin : moveGolds) {
        coin->SetActive(false);
        // An earlier flight left the coin at the gold target; the next one has to start from the
        // box again.
        coin->GetTransform().SetLocalPosition(glm::vec3(0));
    }
}

void TreasureBoxUI::OnClick() {
    DataManager& data = DataManager::Require();
    if (boxUIStattus == TreasureBoxUIStattus::Open || data.Key() == 0) return;
    boxUIStattus = TreasureBoxUIStattus::Open;
    Refresh();
    clickEffect->Play();
    GameSound::Play(AudioType::Unlock, GetTransform().Position());
    GameSound::Vibrate();
    TreasureChestPanel& panel = *MainUI::Require().treasureChestPanel;
    TreasureRewardType rewardType = TreasureRewardType::Gold;
    int num = 0;
    panel.GetReward(rewardType, num);
    if (rewardType == TreasureRewardType::Train) {
        panel.UseKey();
        GetTrain();
    } else {
        // The key spent and the gold won are one change of the money group: one write.
        const DataManager::SaveBatch together(data);
        panel.UseKey();
        GetGold(num);
    }
}

void TreasureBoxUI::GetGold(int num) {
    goldNum->SetText(std::to_string(num));
    goldRoot->SetActive(true);
    goldNum->GetObject()->SetActive(true);
    // Saved before anything flies: the game may be closed before the coins land.
    DataManager& data = DataManager::Require();
    data.RefreshGold(data.Gold() + num);
    // With 50 gold saved and 100 won, the panel now works out 150 - 100 and goes on showing 50,
    // even if another box refreshes it meanwhile.
    mGoldInFlight += num;
    TreasureChestPanel& panel = *MainUI::Require().treasureChestPanel;
    auto sequence = eng::Sequence::Create();
    sequence.SetId(kGoldMoveTweenId).SetTarget(this);
    const glm::vec3 target = panel.goldTarget->GetTransform().Position();
    for (const auto& coin : moveGolds) {
        coin->SetActive(true);
        // The callback keeps its own reference to the coin, as it runs after this loop has ended.
        eng::Ref<eng::SceneObject> landed = coin;
        // Appended flights run end to end, so five coins at 0.2 s each take one second.
        sequence.Append(eng::Tween::Move(coin.Get(), target, kCoinFlightSeconds).OnComplete([landed] {
            if (landed) landed->SetActive(false);
        }));
    }
    // Several boxes may fly at once; the total on the screen takes in each box's gold, and shows
    // the key it cost, when that box's last coin lands. The sequence dies with the box.
    sequence.AppendCallback([this, num] {
        // Taken off before the refresh, which would otherwise still leave this box's gold out of
        // the total.
        mGoldInFlight -= num;
        if (MainUI* ui = MainUI::instance()) ui->treasureChestPanel->Refresh();
    });
}

void TreasureBoxUI::GetTrain() {
    const TrainInfo* train = MainUI::Require().treasureChestPanel->GetBestReward();
    // A tag saying NEW over no train would promise what never comes.
    if (!train) return;
    if (trainRoot) trainRoot->SetActive(true);
    if (trainImg) trainImg->SetColor(train->look.headBody);
}

void TreasureBoxUI::Visit(eng::FieldVisitor& v) {
    v.Field("boxUIStattus", boxUIStattus);
    v.Field("btn", btn);
    v.Field("clickEffect", clickEffect);
    v.Field("boxImg", boxImg);
    v.Field("goldRoot", goldRoot);
    v.Field("goldNum", goldNum);
    v.Field("trainRoot", trainRoot);
    v.Field("trainImg", trainImg);
    v.Field("moveGolds", moveGolds);
}

}  // namespace Tovric
