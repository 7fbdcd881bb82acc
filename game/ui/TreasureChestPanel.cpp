#include "game/ui/TreasureChestPanel.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "game/persistence/DataManager.h"
#include "game/services/AdManager.h"
#include "game/shell/LoadingPanel.h"
#include "game/store/TrainStore.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/TreasureBoxUI.h"

namespace Tovric {

void TreasureChestPanel::Init() {
    BasePanel::Init();
    for (const auto& box : boxes) box->Init();
    animator = GetComponent<eng::Animator>();
    btnBack->OnClick().AddListener([this] { OnClickBack(); });
    btnGetKey->OnClick().AddListener([this] { OnClickGetKey(); });
    btnNextLevel->OnClick().AddListener([this] { OnClickBack(); });
}

void TreasureChestPanel::Open() {
    BasePanel::Open();
    hasGetBestReward = false;
    btnGetKey->SetInteractable(true);
    for (const auto& box : boxes) box->Open();
    ShowNextBestReward();
    Refresh();
}

void TreasureChestPanel::ShowBestReward(const TrainInfo* train, const std::string& note) {
    if (bestRewardImg && train) bestRewardImg->SetColor(train->look.headBody);
    if (bestRewardText) bestRewardText->SetText(note);
}

void TreasureChestPanel::ShowNextBestReward() {
    const auto left = TrainStore::NotOwned(TrainStoreSubPanelType::TreasureChest);
    if (left.empty())
        ShowBestReward(nullptr, kAllChestTrainsOwned);
    else
        ShowBestReward(left.front(), "new train: " + left.front()->name);
}

const TrainInfo* TreasureChestPanel::GetBestReward() {
    hasGetBestReward = true;
    // The picture keeps the train just won, under its name: the next one shows on the next visit.
    const TrainInfo* train = TrainStore::UnlockChestTrain();
    if (train)
        ShowBestReward(train, train->name + " is yours!");
    else
        ShowBestReward(nullptr, kAllChestTrainsOwned);
    Refresh();
    return train;
}

int TreasureChestPanel::OpenedBoxes() const {
    int opened = 0;
    for (const auto& box : boxes) opened += box->boxUIStattus == TreasureBoxUIStattus::Open;
    return opened;
}

bool TreasureChestPanel::ChestTrainLeft() {
    return !TrainStore::NotOwned(TrainStoreSubPanelType::TreasureChest).empty();
}

void TreasureChestPanel::Refresh() {
    DataManager& data = DataManager::Require();
    const int opened = OpenedBoxes(), total = static_cast<int>(boxes.size()), k = data.Key();
    // With every chest train owned the best reward reads as done, ticked, like the store's page.
    bestRewardCheck->GetObject()->SetActive(hasGetBestReward || !ChestTrainLeft());
    btnGetKey->GetObject()->SetActive(opened < total && k == 0);
    btnBack->GetObject()->SetActive(opened < total && k == 0);
    btnNextLevel->GetObject()->SetActive(opened >= total);
    // The gold of boxes whose coins are still flying is already saved, but the total shows it
    // only as they land.
    int inFlight = 0;
    for (const auto& box : boxes) inFlight += box->GoldInFlight();
    goldNumText->SetText(std::to_string(data.Gold() - inFlight));
    for (size_t i = 0; i < keys.size(); ++i) keys[i].ShowHideSwitch(static_cast<int>(i) < k);
    choosBoxTips->GetObject()->SetActive(k > 0);
}

void TreasureChestPanel::GetReward(TreasureRewardType& rewardType, int& num) const {
    // The train is always in the last closed box, and otherwise found once in a hundred boxes.
    // The draw is made whether or not a train is left, so that it does not change the others.
    const bool train = OpenedBoxes() >= static_cast<int>(boxes.size()) || eng::Random::Range(0, 100) == 99;
    if (train && ChestTrainLeft()) {
        rewardType = TreasureRewardType::Train;
        num = 1;
        return;
    }
    rewardType = TreasureRewardType::Gold;
    num = kGoldReward;
}

void TreasureChestPanel::UseKey() {
    DataManager& data = DataManager::Require();
    // There is no check for zero here; TreasureBoxUI::OnClick turns the click away when no key is
    // left.
    data.RefreshKey(data.Key() - 1);
}

void TreasureChestPanel::OnClickGetKey() {
    PlayClickSound();
    // One video at a time: the button waits until this one has ended.
    btnGetKey->SetInteractable(false);
    auto again = [this] { btnGetKey->SetInteractable(true); };
    AdManager::Require().ShowRewardVideo(
        AdManager::AdPurpose::For_Key, [this] { OnKeyVideoRewarded(); },
        [again] {
            again();
            LoadingPanel::Require().On(LoadingSubType::NoVideoTip);
        },
        again);
}

void TreasureChestPanel::OnKeyVideoRewarded() {
    DataManager::Require().RefreshKey(kFullKeys);
    Refresh();
}

void TreasureChestPanel::OnClickBack() {
    MainUI::Require().stageWinPanel->OnClickNextLevel();
}

void TreasureChestPanel::Visit(eng::FieldVisitor& v) {
    v.Field("bestRewardCheck", bestRewardCheck);
    v.Field("bestRewardText", bestRewardText);
    v.Field("bestRewardImg", bestRewardImg);
    v.Field("btnGetKey", btnGetKey);
    v.Field("btnBack", btnBack);
    v.Field("btnNextLevel", btnNextLevel);
    v.Field("goldNumText", goldNumText);
    v.Field("keys", keys);
    v.Field("boxes", boxes);
    v.Field("choosBoxTips", choosBoxTips);
    v.Field("goldTarget", goldTarget);
    v.Field("hasGetBestReward", hasGetBestReward);
}

}  // namespace Tovric
