/*
 * Acts at the end of each frame with at most one tap or swipe, chosen by what is on screen: a
 * result panel first, then the chest, then the store, otherwise the train. WatchLevel runs before
 * that choice; it knows a new level by its new controller, feeds the level's watch and files one
 * report when a result panel shows. A win sets mShop, which GoShopping clears once the visit is
 * over or not worth making. TapButton restarts mLookedSince, the timer that paces the panels, the
 * chest and the store.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainsData.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/store/TrainStore.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TrainStoreSubPanel.h"
#include "game/ui/TreasureBoxUI.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

namespace {

// Takes null as not shown, so callers can pass unset panel and button references straight in.
bool Shown(const eng::Component* c) {
    return c && c->GetObject()->ActiveInHierarchy();
}

// The kind as both reports name it.
const char* KindName(BattleStageType kind) {
    return kind == BattleStageType::Stage ? "Stage" : kind == BattleStageType::Gold ? "Gold" : "None";
}

}  // namespace

std::string LevelReport::Line() const {
    return "level " + std::to_string(number) + " " + KindName(kind) + " " + std::to_string(scene) + " " +
           (win ? "win" : "fail") + " score " + std::to_string(score) + "/" + std::to_string(pass) + " frames " +
           std::to_string(frames);
}

std::string LevelReport::Json() const {
    nlohmann::ordered_json j{
        {"scene", std::string(kind == BattleStageType::Gold ? "Gold_" : "Stage_") + std::to_string(scene)},
        {"kind", KindName(kind)},
        {"result", win ? "win" : "fail"},
        {"score", score},
        {"pass", pass},
        {"frames", frames},
        {"swipes", swipes},
        {"continues", continues},
        {"wagons", wagons},
        {"closest", nullptr},
        {"inView", std::round(inView * 10000) / 10000},
        {"gold", gold},
        {"trains", trains}};
    // A negative value means no wagon was seen and leaves the null in place; otherwise two
    // decimals are kept, so 1.234 becomes 1.23.
    if (closest >= 0) j["closest"] = std::round(closest * 100) / 100;
    return j.dump();
}

AutoPlayer& AutoPlayer::Attach(int levels, const std::string& statsFile) {
    AutoPlayer& p = eng::Engine::Current().GetSystem<AutoPlayer>();
    p.mLevels = levels;
    p.mStatsFile = statsFile;
    if (!statsFile.empty()) {
        // Emptied once here because WatchLevel only appends; opening it now also makes a path that
        // cannot be written fail before any level is played.
        std::ofstream f(statsFile, std::ios::trunc);
        if (!f) throw std::runtime_error(statsFile + ": cannot write the statistics file");
    }
    return p;
}

void AutoPlayer::OnEndOfFrame() {
    mGestures.Tidy();
    // Stands before the busy check so that frames spent on a running gesture still count in the
    // level's watch.
    WatchLevel();
    if (mGestures.Busy()) return;
    if (OpenResultPanel())
        PressOn();
    else if (TreasureChestPanel* chest = OpenChest())
        GoThroughChest(*chest);
    else if (!GoShopping())
        Steer();
}

TreasureChestPanel* AutoPlayer::OpenChest() {
    MainUI* ui = MainUI::instance();
    return ui && Shown(ui->treasureChestPanel.Get()) ? ui->treasureChestPanel.Get() : nullptr;
}

BattleResultPanel* AutoPlayer::OpenResultPanel() {
    MainUI* ui = MainUI::instance();
    if (!ui) return nullptr;
    for (BattleResultPanel* p : {ui->stageWinPanel.Get(), ui->goldWinPanel.Get(), ui->failPanel.Get()})
        if (Shown(p)) return p;
    return nullptr;
}

void AutoPlayer::WatchLevel() {
    eng::Engine& engine = eng::Engine::Current();
    PlayerController* controller = PlayerController::mInstance.Get();
    // The controller's identity marks the level: a new one restarts the frame count, the watch and
    // the right to report.
    if (controller && mLevel.Get() != controller) {
        mLevel = controller;
        mLevelStart = engine.FrameCount();
        mReported = false;
        mWatch = LevelWatch();
    }
    if (controller && !mReported) mWatch.Frame(*controller);
    BattleResultPanel* panel = OpenResultPanel();
    if (!panel || mReported || !controller) return;
    // The panel stays open for many frames; this flag keeps it to one report until a new
    // controller comes in.
    mReported = true;
    // The look at the panel is timed from its first frame, so PressOn waits the full kLookFrames
    // before its first tap.
    mLookedSince = engine.FrameCount();
    LevelReport r;
    r.number = static_cast<int>(mReports.size()) + 1;
    if (const BattleTable* table = BattleTable::instance()) {
        r.kind = table->mStageType;
        r.scene = table->mLoadedStage;
        r.pass = table->mPassScore;
    }
    r.win = panel->battleResultType == BattleResultType::Win;
    if (const BattleManager* battle = BattleManager::instance()) r.score = battle->GetCurrentScore();
    r.frames = engine.FrameCount() - mLevelStart;
    r.swipes = mWatch.Swipes();
    r.continues = mWatch.Continues();
    for (const auto& w : controller->mTrainWeagons) r.wagons += w && w->mIsActive;
    // The watch starts from infinity, which must not reach the report as a number; -1 stands for
    // none seen and becomes null in the JSON.
    r.closest = mWatch.SawHittableWagon() ? mWatch.Closest() : -1;
    r.inView = mWatch.ShareInView();
    if (DataManager* data = DataManager::instance()) {
        r.gold = data->Gold();
        r.trains = static_cast<int>(TrainsData::Owned(*data).size());
    }
    mShop = r.win;
    mReports.push_back(r);
    std::printf("%s\n", r.Line().c_str());
    std::fflush(stdout);
    if (!mStatsFile.empty()) {
        std::ofstream f(mStatsFile, std::ios::app);
        f << r.Json() << "\n";
        if (!f.flush()) eng::Log::Error(mStatsFile + ": cannot write the statistics file");
    }
    // With mLevels 0 the first test fails and play never ends by count.
    if (mLevels > 0 && static_cast<int>(mReports.size()) >= mLevels) engine.RequestQuit();
}

void AutoPlayer::Steer() {
    PlayerController* controller = PlayerController::mInstance.Get();
    if (!controller) return;
    // A driver belongs to one controller, so a new level gets a new driver, and with it a fresh
    // careless seed.
    if (!mDriver || !mDriver->Drives(controller)) {
        std::optional<uint32_t> seed;
        if (mCarelessSeed) {
            // Mixed rather than added, so that runs with nearby seeds do not replay each
            // other's levels one level apart.
            std::seed_seq mix{*mCarelessSeed, static_cast<uint32_t>(mReports.size())};
            uint32_t mixed = 0;
            mix.generate(&mixed, &mixed + 1);
            seed = mixed;
        }
        mDriver = std::make_unique<AutoDriver>(*controller, seed);
    }
    const int swipe = mDriver->SwipeToSend();
    if (swipe == SwipeCode::None) return;
    mGestures.Swipe(swipe);
    // Counted after the None check, so the report's swipes are only those really sent.
    mWatch.Swiped();
}

bool AutoPlayer::TapButton(const eng::Button* button) {
    if (!Shown(button) || !button->Interactable()) return false;
    auto* rect = button->GetObject()->GetComponent<eng::RectTransform>();
    if (!rect) return false;
    mGestures.Tap(rect->ScreenRect().Center());
    // Only a tap that was made restarts the timer; a refused button leaves the caller free to try
    // the next one in the same frame.
    mLookedSince = eng::Engine::Current().FrameCount();
    return true;
}

void AutoPlayer::PressOn() {
    const long now = eng::Engine::Current().FrameCount();
    // A tap at frame 100 allows the next at frame 120, which gives the panel time to react before
    // it is tapped again.
    if (now - mLookedSince < kLookFrames) return;
    // Not null here: OnEndOfFrame calls this only after finding an open panel in the same frame.
    BattleResultPanel* panel = OpenResultPanel();
    // The way on from each panel: next level or the chest, the gold once, no continue, then try again.
    for (eng::Button* b : {panel->btnNextLevel.Get(), panel->btnTreasureChest.Get(), panel->btnGoldNoThanks.Get(),
                           panel->btnNotContinue.Get(), panel->btnTryAgain.Get()})
        if (TapButton(b)) return;
}

bool AutoPlayer::GoShopping() {
    MainUI* ui = MainUI::instance();
    const BattleManager* battle = BattleManager::instance();
    // While a run is on or the home screen is hidden, mShop stays set and the visit waits for a
    // later frame.
    if (!mShop || !ui || !battle || battle->isGaming || !Shown(ui->homePanel.Get())) return false;
    DataManager& data = DataManager::Require();
    TrainStorePanel* store = ui->trainStorePanel.Get();
    const long now = eng::Engine::Current().FrameCount();
    if (!Shown(store)) {
        // In only for a draw it can pay; it goes in, and comes back out, as a person would.
        if (!TrainStore::CanDraw() || !TapButton(ui->homePanel->storeBtn.Get())) {
            mShop = false;
            return false;
        }
        mShopStart = now;
        return true;
    }
    if (mDrawing) {
        // A change in the gold shows that the draw went through; after 200 frames without one the
        // wait is given up, so a tap that did nothing cannot hold the player here.
        if (data.Gold() == mDrawGold && now - mLookedSince < 10 * kLookFrames) return true;
        mDrawing = false;
        // The new train is found by comparing the owned ids with those noted before the tap; when
        // nothing was gained, no line is printed.
        for (const auto& id : TrainsData::Owned(data))
            if (std::find(mOwnedBeforeDraw.begin(), mOwnedBeforeDraw.end(), id) == mOwnedBeforeDraw.end())
                std::printf("store draw %s gold %d -> %d\n", id.c_str(), mDrawGold, data.Gold());
        std::fflush(stdout);
        mLookedSince = now;
        return true;
    }
    // The drawn card's turn plays out before the next tap.
    if (now - mLookedSince < 2 * kLookFrames) return true;
    TrainStoreSubPanel* draws = nullptr;
    for (const auto& p : store->subPanls)
        if (p->panelType == TrainStoreSubPanelType::GoldRandom) draws = p.Get();
    if (TrainStore::CanDraw() && Shown(draws)) {
        // Both notes must be taken before the tap, since the wait above compares against them.
        mDrawGold = data.Gold();
        mOwnedBeforeDraw = TrainsData::Owned(data);
        // If the button cannot be tapped, the code below leaves the store instead of trying for
        // ever.
        mDrawing = TapButton(draws->drawBtn.Get());
        if (mDrawing) return true;
    }
    mShop = false;
    TapButton(store->backToHomeBtn.Get());
    // The level's frames count its play: the time in the store is left out.
    mLevelStart += now - mShopStart;
    return true;
}

void AutoPlayer::GoThroughChest(TreasureChestPanel& chest) {
    DataManager& data = DataManager::Require();
    const long now = eng::Engine::Current().FrameCount();
    // The first frame of a visit notes the gold for the report and starts the timer, so the chest
    // is looked at before a box is tapped.
    if (!mInChest) {
        mInChest = true;
        mChestGold = data.Gold();
        mLookedSince = now;
    }
    if (now - mLookedSince < kLookFrames) return;
    // One closed box is tapped per look, and the keys are read afresh each time; with keys left
    // but no box to tap, the code goes on to the way out.
    if (data.Key() > 0) {
        for (const auto& box : chest.boxes)
            if (box->boxUIStattus == TreasureBoxUIStattus::Closed && TapButton(box->btn.Get())) return;
    }
    // Out of keys the way on shows once a flight lands; the player waits for every coin, and
    // leaves the refill alone, so the visit ends.
    if (eng::Tween::IsTweening(TreasureBoxUI::kGoldMoveTweenId)) return;
    for (eng::Button* b : {chest.btnNextLevel.Get(), chest.btnBack.Get()}) {
        if (!Shown(b)) continue;
        int opened = 0;
        for (const auto& box : chest.boxes) opened += box->boxUIStattus == TreasureBoxUIStattus::Open;
        std::printf("chest opened %d gold %d -> %d keys %d\n", opened, mChestGold, data.Gold(), data.Key());
        std::fflush(stdout);
        // Cleared so that the next visit notes its own starting gold.
        mInChest = false;
        TapButton(b);
        return;
    }
}

}  // namespace Tovric
