/*
 * Runs the screen at the end of a run, as a fail form or a win form depending on battleResultType.
 * Init wires the buttons of that form, Open fills it in, and the click handlers lead out of it.
 * The fail form offers to carry on after a rewarded video, or else a retry. The win form shows
 * keys after a stage, or gold and a train piece after a gold run, taking the reward from result,
 * which has to be set before Open. Gold is paid at once, and the last flying coin then moves on to
 * the next level.
 */
#include "game/ui/BattleResultPanel.h"

#include "engine/base/Prefs.h"
#include "engine/base/Saturating.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Sequence.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/BexTools.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/services/AdManager.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/RunEvents.h"
#include "game/shell/StringManager.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/ContinueVideoWait.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

void BattleResultPanel::SetShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (button) button->GetObject()->SetActive(shown);
}

// Read from the battle at each call and not kept here, so the amount shown and the amount paid
// agree only while the battle result stays unchanged between them.
int BattleResultPanel::RunScore() {
    return BattleManager::Require().battleResult->GetTotalScore();
}

void BattleResultPanel::Init() {
    animator = GetComponent<eng::Animator>();
    auto listen = [](const eng::Ref<eng::Button>& button, std::function<void()> handler) {
        if (button) button->OnClick().AddListener(std::move(handler));
    };
    // The form is settled here: only its own buttons get handlers, so battleResultType must hold
    // its final value before Init runs.
    if (battleResultType == BattleResultType::Fail) {
        SetShown(btnContinue, true);
        SetShown(btnNotContinue, true);
        SetShown(btnTryAgain, false);
        listen(btnTryAgain, [this] { OnClickReTry(); });
        listen(btnContinue, [this] { OnClickContinue(); });
        listen(btnNotContinue, [this] { OnClickNotContinue(); });
    } else {
        listen(btnNextLevel, [this] { OnClickNextLevel(); });
        listen(btnTreasureChest, [this] { OnClickTreasureChest(); });
        listen(btnGetGold, [this] { OnClickWatchAdsGetGold(); });
        listen(btnGoldNoThanks, [this] { OnClickNotWatchAd(); });
        listen(btnNewUnlock, [this] { OnClickNewUnlock(); });
    }
}

// Also runs each time a coin lands, so it must stay harmless when repeated while the win form is
// open.
void BattleResultPanel::Refresh() {
    if (totalGoldNumText) totalGoldNumText->SetText(std::to_string(DataManager::Require().Gold()));
    if (winEffect) winEffect->GetObject()->SetActive(false);
}

void BattleResultPanel::Open() {
    MainUI::Require().Close();
    BasePanel::Open();
    // Comes before OpenWin because it switches the win effect off, and OpenWin switches it on
    // again.
    Refresh();
    if (battleResultType == BattleResultType::Fail)
        OpenFail();
    else
        OpenWin();
}

void BattleResultPanel::OpenFail() {
    PlaySound(AudioType::Fail);
    // Set before the roll below, since a lost roll goes through OnClickNotContinue, which clears
    // it.
    waitingForClick = true;
    if (animator) animator->SetTrigger("show");
    for (const auto& go : failWaitingGos) go->SetActive(true);
    SetShown(btnContinue, true);
    SetShown(btnNotContinue, true);
    SetShown(btnTryAgain, false);
    // The continue offer is drawn with the configured chance in percent.
    const int roll = eng::Random::Range(1, 100);
    // With a rate of 30, a roll of 12 keeps the offer, while a roll of 80 takes the same path as a
    // tap on the decline button and leaves only the retry.
    if (!BexTools::Between(roll, 1, BattleTable::Require().mResurrectionPageRate)) OnClickNotContinue();
}

void BattleResultPanel::OpenWin() {
    if (winEffect) {
        winEffect->GetObject()->SetActive(true);
        winEffect->Play();
    }
    const int keys = DataManager::Require().Key();
    const BattleTable& table = BattleTable::Require();
    const BattleStageType kind = table.mStageType;
    // Hidden for every win first; only ShowPiece brings it back, so a stage win cannot inherit it
    // from an earlier gold win.
    SetShown(btnNewUnlock, false);
    const bool stage = kind == BattleStageType::Stage, gold = kind == BattleStageType::Gold;
    // A stage win shows exactly one way on: with 2 keys the next level button, with 3 or more the
    // chest. A gold win shows neither, as its collect buttons lead on instead.
    SetShown(btnTreasureChest, stage && keys > 2);
    SetShown(btnNextLevel, stage && keys < 3);
    SetShown(btnGetGold, gold);
    SetShown(btnGoldNoThanks, gold);

    // Without a result the win counts as a default reward, so the steps below need no null check.
    const WinReward reward = result ? result->reward : WinReward{};
    if (stage) ShowKeys(keys, reward.key);
    if (pieceRoot) pieceRoot->SetActive(gold && !reward.pieceTrain.empty());
    if (gold) ShowPiece(reward);

    // Stays null for a stage type that is neither of the two, and then no animation is triggered.
    const char* trigger = nullptr;
    if (stage) {
        // The counter has already moved past the stage just won.
        const int won = eng::SaturatingAdd(table.mStageNo, -1);
        // With the counter at 8 this reads "Level 7".
        levelText->SetText("Level " + std::to_string(won));
        if (trainBadge)
            trainBadge->SetColor(TrainCatalog::Find(TrainsData::Selected(DataManager::Require()))->look.headBody);
        // The last level won for the first time: the player is told the tracks come round
        // again (the stage table replays its later levels), once in the game's life.
        if (allClearedNotice) {
            // The mark is stored before the notice appears, so a later win of the same level finds
            // it and keeps the notice hidden.
            const bool first = won == table.mMaxStageNo && eng::Prefs::GetString(kAllClearedPref, "") != "1";
            if (first) eng::Prefs::SetString(kAllClearedPref, "1");
            allClearedNotice->SetActive(first);
            // Called with false as well, which brings the badge home after a win that had moved
            // it.
            PlaceBadge(first);
        }
        trigger = keys > 2 ? "showTR" : "show";
    } else if (gold) {
        getGoldNumText->SetText(std::to_string(RunScore()));
        // Both collect buttons are blocked while a collection runs, so a second tap cannot pay
        // the gold twice; a new gold win opens them again.
        if (btnGetGold) btnGetGold->SetInteractable(true);
        if (btnGoldNoThanks) btnGoldNoThanks->SetInteractable(true);
        trigger = "show";
    }
    if (trigger && animator) animator->SetTrigger(trigger);
}

// Slot i is filled when i is below keys. With 2 keys and one just paid, slot 0 is drawn filled and
// slot 1 empty until its animation fills it. When keys exceeds the number of slots, all are filled
// and a paid key has no slot to animate.
void BattleResultPanel::ShowKeys(int keys, bool paidNow) {
    for (size_t i = 0; i < keySlots.size(); ++i) {
        const bool owned = static_cast<int>(i) < keys;
        const bool fresh = paidNow && static_cast<int>(i) == keys - 1;
        keySlots[i].Refresh(owned && !fresh);
        if (!fresh || !keySlots[i].image) continue;
        // The key this win paid drops into its slot once the panel has popped in.
        eng::SceneObject* key = keySlots[i].image->GetObject();
        // An earlier animation may have been cut off while the key was enlarged.
        key->GetTransform().SetLocalScale(glm::vec3(1));
        // A copy, because the callback runs long after this loop has ended.
        const TreasureKeyUI slot = keySlots[i];
        auto fill = eng::Sequence::Create();
        fill.SetTarget(this);
        // The slot fills at 0.45 s, swells to 1.35 by 0.57 s and is back at its normal size by
        // 0.73 s.
        fill.AppendInterval(0.45f);
        fill.AppendCallback([slot] { slot.Refresh(true); });
        fill.Append(eng::Tween::Scale(key, 1.35f, 0.12f));
        fill.Append(eng::Tween::Scale(key, 1, 0.16f));
    }
}

// Moves the badge next to the notice or back to its own place. A place 60 high and a badge 120
// high give a scale of 0.5, applied to width and height alike so the proportions hold.
void BattleResultPanel::PlaceBadge(bool besideNotice) {
    if (!badge || !badgeBesideNotice) return;
    // Taken on the first call only, before anything here has moved the badge; taken later, it
    // could record the place beside the notice as home.
    if (!mBadgeHome) mBadgeHome = badge->AnchoredPosition();
    // Its pictures are sized in units, not stretched with it: it is scaled to the place's height.
    const float scale = besideNotice ? badgeBesideNotice->SizeDelta().y / badge->SizeDelta().y : 1.0f;
    badge->SetAnchoredPosition(besideNotice ? badgeBesideNotice->AnchoredPosition() : *mBadgeHome);
    badge->GetTransform().SetLocalScale({scale, scale, 1});
}

void BattleResultPanel::ShowPiece(const WinReward& reward) {
    const TrainInfo* train = TrainCatalog::Find(reward.pieceTrain);
    // Set before the early return, so a reward with no known train also hides the button.
    SetShown(btnNewUnlock, train && reward.trainUnlocked);
    if (!train) return;
    if (pieceImg) pieceImg->SetColor(train->look.headBody);
    if (pieceText)
        pieceText->SetText(reward.trainUnlocked ? train->name + " is yours!"
                                                : train->name + " piece " + std::to_string(reward.pieces) + "/" +
                                                      std::to_string(reward.piecesNeeded));
    if (newUnlockText) newUnlockText->SetText("New train! Ride it");
    // OnClickNewUnlock disables the button, so each new display has to enable it again.
    if (btnNewUnlock) btnNewUnlock->SetInteractable(true);
}

void BattleResultPanel::OnClickNewUnlock() {
    const TrainInfo* train = result ? TrainCatalog::Find(result->reward.pieceTrain) : nullptr;
    // Checks the reward again rather than relying on the button being visible, as selecting a
    // train here changes the player's data.
    if (!train || !result->reward.trainUnlocked) return;
    PlayClickSound();
    TrainsData::Select(DataManager::Require(), train->id);
    if (newUnlockText) newUnlockText->SetText("On the track next level");
    // The panel stays open after the choice, since the gold still has to be collected; only this
    // button is used up.
    if (btnNewUnlock) btnNewUnlock->SetInteractable(false);
}

void BattleResultPanel::Close() {
    BasePanel::Close();
    if (battleResultType == BattleResultType::Fail) waitingForClick = false;
}

void BattleResultPanel::DelayInvoke(float during, std::function<void()> action) {
    // The lambda captures nothing on purpose. It is a temporary that is gone before the wait ends,
    // and its captures would go with it, whereas parameters are kept in the coroutine's own frame.
    StartRoutine([](float seconds, std::function<void()> then) -> eng::Routine {
        co_await eng::Seconds{seconds};
        if (then) then();
    }(during, std::move(action)));
}

// Serves both the player's tap and a lost roll in OpenFail. It also cancels a wait for a video, so
// that wait cannot start one after the player has declined.
void BattleResultPanel::OnClickNotContinue() {
    PlayClickSound();
    waitingForClick = false;
    if (continueWait) continueWait->Cancel();
    for (const auto& go : failWaitingGos) go->SetActive(false);
    SetShown(btnContinue, false);
    SetShown(btnNotContinue, false);
    SetShown(btnTryAgain, true);
}

void BattleResultPanel::OnClickContinue() {
    PlayClickSound();
    // From here the countdown can no longer decline for the player.
    waitingForClick = false;
    // A video on its way is worth a moment's wait; the steps below follow once it has come
    // (or not).
    if (continueWait && continueWait->Begin([this] { ShowContinueVideo(); })) return;
    // Reached when there is no wait to make; otherwise the wait's callback makes this same call,
    // and the return above keeps it from happening twice.
    ShowContinueVideo();
}

void BattleResultPanel::ShowContinueVideo() {
    // Raised before the request, because the callbacks change or remove it and may run during the
    // call.
    LoadingPanel::Require().On(LoadingSubType::CircleWait);
    // A failure may be reported inside this call, before the watchdog below exists.
    AdManager::Require().ShowRewardVideo(
        AdManager::AdPurpose::For_Live, [this] { OnContinueVideoSuccess(); }, [this] { OnContinueVideoFailed(); },
        [this] { OnContinueVideoCancel(); });
    // The timer only lifts the waiting screen after 5 seconds; it does not withdraw the callbacks
    // given above. After a failure reported inside the call it still starts, and then takes the
    // tip down.
    eng::Sequence::Create()
        .AppendInterval(5)
        .AppendCallback([this] { OnContinueVideoCancel(); })
        .SetId(kContinueWatchdogId)
        .SetTarget(this);
}

// The interface and the battle are made ready before RunContinued is raised, so its listeners act
// on a prepared run; the home panel is told of the start last.
void BattleResultPanel::OnContinueVideoSuccess() {
    AppsflyerManager::Require().Tracking_RichEvent(StringManager::mResurrectVideoPlaySuccess, "");
    MainUI& ui = MainUI::Require();
    ui.OnBattleReady();
    BattleManager::Require().Refresh();
    // Otherwise the timer could switch off a loading screen raised later for something else.
    eng::Tween::Kill(kContinueWatchdogId);
    LoadingPanel::Require().Off();
    // The controller puts the train back and takes the player's steering again.
    EventManager::Raise(RunContinued{});
    ui.homePanel->OnBattleStart();
}

void BattleResultPanel::OnContinueVideoFailed() {
    // Stopped before the tip is raised, or the running timer would take the tip down early.
    eng::Tween::Kill(kContinueWatchdogId);
    LoadingPanel::Require().On(LoadingSubType::NoVideoTip);
}

// Shared by a cancelled video and the timer. The continue and decline buttons stay as they were,
// so the player can choose again, but waitingForClick remains false.
void BattleResultPanel::OnContinueVideoCancel() {
    LoadingPanel::Require().Off();
}

void BattleResultPanel::OnClickReTry() {
    PlayClickSound();
    // Reported before the restart, so the number is that of the level just failed.
    AppsflyerManager::Require().Tracking_Level("restart", std::to_string(BattleTable::Require().mStageNo));
    MainUI::Require().RestartLevel();
}

// Reached from the button and from the last coin of a gold win. LevelLeft is raised only once
// Restart has returned.
void BattleResultPanel::OnClickNextLevel() {
    PlayClickSound();
    if (winEffect) winEffect->GetObject()->SetActive(false);
    MainUI::Require().Close();
    LoadingPanel::Require().On(LoadingSubType::CircleWait);
    BattleManager::Require().Restart();
    EventManager::Raise(LevelLeft{false});
}

void BattleResultPanel::OnClickTreasureChest() {
    PlayClickSound();
    Close();
    MainUI::Require().treasureChestPanel->Open();
}

void BattleResultPanel::OnClickWatchAdsGetGold() {
    PlayClickSound();
    // Pays only when the video succeeds. Failure and cancel have no handler: nothing is paid and
    // both collect buttons stay usable, so the player can try again or take the plain amount.
    AdManager::Require().ShowRewardVideo(
        AdManager::AdPurpose::For_Money, [this] { OnClickGetGold(5); }, nullptr, nullptr);
}

void BattleResultPanel::OnClickNotWatchAd() {
    PlayClickSound();
    OnClickGetGold(1);
}

// Pays the run's score times rate on top of the gold owned: 100 gold, a score of 120 and a rate of
// 5 make 700. The sum is done in double, where the int product cannot overflow before the cast
// limits it.
void BattleResultPanel::OnClickGetGold(int rate) {
    DataManager& data = DataManager::Require();
    // Gold stops at the counter's top rather than wrapping into debt.
    data.RefreshGold(eng::SaturatingCast<int>(double(data.Gold()) + double(rate) * double(RunScore())));
    if (btnGetGold) btnGetGold->SetInteractable(false);
    if (btnGoldNoThanks) btnGoldNoThanks->SetInteractable(false);
    // The gold is already in the player's data here; the coins only show it, and the last of them
    // leaves the screen.
    for (int i = 0; i < kCoinCount; ++i) FlyCoin(i);
}

void BattleResultPanel::FlyCoin(int index) {
    auto sequence = eng::Sequence::Create();
    sequence.SetId(kCoinTweenPrefix + std::to_string(index)).SetTarget(this);
    // A copy placed under the template's own parent, so the template remains for the next coin and
    // the next win.
    eng::SceneObject* coin = eng::Instantiate(moveGold->GetObject(), moveGold->GetObject()->Parent());
    coin->GetTransform().SetPosition(moveGoldFrom->GetTransform().Position());
    coin->SetActive(true);
    const glm::vec3 start = coin->GetTransform().Position();
    const glm::vec3 scatter{eng::Random::Range(-0.2f, 0.2f), eng::Random::Range(-0.2f, 0.2f), 0};
    // Held as a reference that the landing step tests, as the coin may be gone by then.
    eng::Ref<eng::SceneObject> landed = coin;
    // A short random spread for 0.5 s, then 0.8 s to the counter, so the coins part before they
    // gather and each lands at 1.3 s.
    sequence.Append(eng::Tween::Move(coin, start + scatter, 0.5f));
    sequence.Append(eng::Tween::Move(coin, moveGoldTo->GetTransform().Position(), 0.8f).OnComplete([this, landed] {
        AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(AudioType::CollectGold),
                                          GetTransform().Position());
        if (landed) {
            landed->SetActive(false);
            eng::Destroy(landed.Get());
        }
        // The full payment is already in the total, so the first coin to land shows the final
        // amount and the rest repeat it.
        Refresh();
    }));
    // Only one coin may lead on, or the next level would be started once per coin. All coins take
    // equally long, so this one lands with the others, and the level changes 1 s later, 2.3 s
    // after the payment.
    if (index == kCoinCount - 1) {
        sequence.AppendInterval(1);
        sequence.AppendCallback([this] {
            Close();
            OnClickNextLevel();
        });
    }
}

// The animator and result are not among these fields: Init looks up the first, and the second has
// to be supplied while the game runs.
void BattleResultPanel::Visit(eng::FieldVisitor& v) {
    v.Field("battleResultType", battleResultType);
    v.Field("btnNextLevel", btnNextLevel);
    v.Field("btnTreasureChest", btnTreasureChest);
    v.Field("btnNewUnlock", btnNewUnlock);
    v.Field("levelText", levelText);
    v.Field("allClearedNotice", allClearedNotice);
    v.Field("trainBadge", trainBadge);
    v.Field("badge", badge);
    v.Field("badgeBesideNotice", badgeBesideNotice);
    v.Field("keySlots", keySlots);
    v.Field("btnGetGold", btnGetGold);
    v.Field("btnGoldNoThanks", btnGoldNoThanks);
    v.Field("totalGoldNumText", totalGoldNumText);
    v.Field("getGoldNumText", getGoldNumText);
    v.Field("moveGold", moveGold);
    v.Field("moveGoldFrom", moveGoldFrom);
    v.Field("moveGoldTo", moveGoldTo);
    v.Field("winEffect", winEffect);
    v.Field("pieceRoot", pieceRoot);
    v.Field("pieceImg", pieceImg);
    v.Field("pieceText", pieceText);
    v.Field("newUnlockText", newUnlockText);
    v.Field("failWaitingGos", failWaitingGos);
    v.Field("btnContinue", btnContinue);
    v.Field("btnNotContinue", btnNotContinue);
    v.Field("btnTryAgain", btnTryAgain);
    v.Field("continueWait", continueWait);
    v.Field("waitingForClick", waitingForClick);
}

}  // namespace Tovric
