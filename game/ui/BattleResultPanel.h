#pragma once
// The screen that ends every run. One class serves three panels: a won normal stage (next level
// or the treasure chest), a won gold stage (collect the gold once, or five times by video), and
// a crash (continue by video, or try again).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/BattleResult.h"
#include "game/ui/BasePanel.h"
#include "game/ui/TreasureKeyUI.h"

namespace Tovric {

class ContinueVideoWait;

class BattleResultPanel : public BasePanel {
    ENG_COMPONENT(BattleResultPanel)
public:
    static constexpr const char* kContinueWatchdogId = "BattleResultPanel_OnClickContinue";
    static constexpr const char* kCoinTweenPrefix = "get_gold";
    static constexpr int kCoinCount = 5;

    BattleResultType battleResultType = BattleResultType::Win;
    // Stage win.
    eng::Ref<eng::Button> btnNextLevel;      // optional
    eng::Ref<eng::Button> btnTreasureChest;  // optional
    eng::Ref<eng::Button> btnNewUnlock;      // optional, always hidden on open
    eng::Ref<eng::Text> levelText;
    // Optional: shown once, on the win of the last stage the first time it is won.
    eng::Ref<eng::SceneObject> allClearedNotice;
    static constexpr const char* kAllClearedPref = "AllLevelsCleared";
    // Optional: the badge's train, painted in the colours of the train the player runs.
    eng::Ref<eng::Image> trainBadge;
    // Optional: the badge, and the smaller place higher up it takes while allClearedNotice shows
    // below it, so that neither covers the other.
    eng::Ref<eng::RectTransform> badge;
    eng::Ref<eng::RectTransform> badgeBesideNotice;
    // Optional: the three keys the chest takes, filled up to the count held; the one this win
    // paid fills as the panel opens.
    std::vector<TreasureKeyUI> keySlots;
    // Gold win.
    eng::Ref<eng::Button> btnGetGold;       // optional
    eng::Ref<eng::Button> btnGoldNoThanks;  // optional
    eng::Ref<eng::Text> totalGoldNumText;   // optional, both wins
    eng::Ref<eng::Text> getGoldNumText;
    eng::Ref<eng::Image> moveGold;  // the flying coin's template
    eng::Ref<eng::SceneObject> moveGoldFrom;
    eng::Ref<eng::SceneObject> moveGoldTo;
    eng::Ref<eng::ParticleEffect> winEffect;  // optional, both wins
    // Optional, gold win: the piece of a train this win paid, and how many of its pieces the
    // player holds now; with the last one btnNewUnlock shows the train is the player's, and a
    // tap on it puts that train on the track.
    eng::Ref<eng::SceneObject> pieceRoot;
    eng::Ref<eng::Image> pieceImg;
    eng::Ref<eng::Text> pieceText;
    eng::Ref<eng::Text> newUnlockText;  // optional: the label of btnNewUnlock
    // Fail.
    std::vector<eng::Ref<eng::SceneObject>> failWaitingGos;  // the countdown visuals
    eng::Ref<eng::Button> btnContinue;
    eng::Ref<eng::Button> btnNotContinue;
    eng::Ref<eng::Button> btnTryAgain;
    bool waitingForClick = false;
    eng::Ref<ContinueVideoWait> continueWait;  // optional: Continue waits for a video on its way

    std::shared_ptr<BattleResult> result;
    eng::Ref<eng::Animator> animator;  // fetched from the panel's own object

    bool WaitingForClick() const { return waitingForClick; }

    void Init() override;
    void Open() override;
    void Close() override;
    void Refresh();
    // Completes the designed interface; nothing in the game calls it.
    void SetData(std::shared_ptr<BattleResult> battleResult) { result = std::move(battleResult); }
    // Completes the designed interface; nothing in the game calls it.
    void DelayInvoke(float during, std::function<void()> action);

    void OnClickNextLevel();
    void OnClickTreasureChest();
    void OnClickWatchAdsGetGold();
    void OnClickNotWatchAd();
    void OnClickGetGold(int rate);
    void OnClickContinue();
    void OnContinueVideoSuccess();
    void OnContinueVideoFailed();
    void OnContinueVideoCancel();
    void OnClickNotContinue();
    void OnClickReTry();
    void OnClickNewUnlock();

    void Visit(eng::FieldVisitor& v) override;

private:
    void OpenFail();
    void OpenWin();
    // The continue video asked for, behind the waiting circle, with its watchdog.
    void ShowContinueVideo();
    void ShowKeys(int keys, bool paidNow);
    void PlaceBadge(bool besideNotice);
    void ShowPiece(const WinReward& reward);
    void FlyCoin(int index);
    // The run's score as the battle manager holds it now.
    static int RunScore();
    static void SetShown(const eng::Ref<eng::Button>& button, bool shown);

    std::optional<glm::vec2> mBadgeHome;  // the badge's own place, read before it first moves
};

}  // namespace Tovric
