#pragma once
// The built-in player (--autoplay): plays the game through its own input, as a person would.
// When the train waits at a junction it swipes towards the way the route planner picks; on a
// result panel it looks for a moment and then taps the button that goes on (next level or the
// treasure chest, collect the gold, decline the continue, try again). In the chest it opens
// boxes until its keys are spent and leaves by the next-level or back button. Back on the home
// screen after a won level, it opens the store and draws trains while it holds the price and
// the draw page has a train left, then goes back. It reports each level as its result shows,
// each visit of the chest as it leaves and each draw as its train comes,
//   level <n> <Stage|Gold> <scene index> <win|fail> score <s>/<pass> frames <f>
//   chest opened <boxes> gold <before> -> <after> keys <left>
//   store draw <train id> gold <before> -> <after>
// and, given a number of levels, asks the engine to quit after the last one. Given a statistics
// file, it also writes one JSON object a line for each level (LevelReport::Json). Made careless
// (SetCareless), it steers as AutoDriver's careless driver does, to measure the levels by.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ScriptedGestures.h"
#include "game/stage/BattleStageType.h"

namespace eng {
class Button;
}

namespace Tovric {

class BattleResultPanel;
class TreasureChestPanel;

struct LevelReport {
    int number = 0;  // counted from 1 over the run
    BattleStageType kind = BattleStageType::NotInitYet;
    int scene = 0;  // the scene index: Stage_<scene> or Gold_<scene>
    bool win = false;
    int score = 0;
    int pass = 0;
    long frames = 0;  // from the level's scene coming in (or the player joining) to its result showing, time
                      // in the store left out
    int swipes = 0;
    int continues = 0;
    int wagons = 0;      // shown when the result came
    float closest = -1;  // least distance from the head to a wagon it could hit; -1: none shown
    double inView = 0;   // share of the frames with the head car inside the view
    int gold = 0;        // held when the result came
    int trains = 0;      // owned then

    std::string Line() const;
    // {"scene":"Stage_3","kind":"Stage","result":"win","score":..,"pass":..,"frames":..,
    //  "swipes":..,"continues":..,"wagons":..,"closest":.. or null,"inView":..,"gold":..,"trains":..}
    std::string Json() const;
};

class AutoPlayer : public eng::System {
public:
    // How long a result panel is looked at before its button is tapped.
    static constexpr long kLookFrames = 20;

    // Starts the player in the current engine; `levels` 0 plays on without end. With a
    // `statsFile`, that file is started afresh and gets a line for each level.
    static AutoPlayer& Attach(int levels = 0, const std::string& statsFile = "");

    // Each level's careless driver is seeded from `seed` and the number of levels reported before.
    void SetCareless(uint32_t seed) { mCarelessSeed = seed; }

    const std::vector<LevelReport>& Reports() const { return mReports; }
    // The hands on the current level's train; null before the first level is seen.
    const AutoDriver* Driver() const { return mDriver.get(); }

    void OnEndOfFrame() override;

private:
    void WatchLevel();
    void Steer();
    void PressOn();
    void GoThroughChest(TreasureChestPanel& chest);
    // True while it is busy in the store (or about to go in).
    bool GoShopping();
    // Taps a shown, interactable button; false when it cannot be tapped.
    bool TapButton(const eng::Button* button);
    static BattleResultPanel* OpenResultPanel();
    static TreasureChestPanel* OpenChest();

    int mLevels = 0;
    std::optional<uint32_t> mCarelessSeed;
    std::string mStatsFile;
    LevelWatch mWatch;
    ScriptedGestures mGestures;
    std::unique_ptr<AutoDriver> mDriver;
    std::vector<LevelReport> mReports;
    eng::Ref<PlayerController> mLevel;  // the controller of the level being played
    long mLevelStart = 0;
    bool mReported = false;
    long mLookedSince = 0;  // when the open result panel or the chest was last acted on
    bool mInChest = false;
    int mChestGold = 0;  // the gold when the chest opened
    bool mShop = false;  // a level was won: the store is worth a look on the home screen
    bool mDrawing = false;
    long mShopStart = 0;  // when it went into the store
    int mDrawGold = 0;    // the gold when the draw was tapped
    std::vector<std::string> mOwnedBeforeDraw;
};

}  // namespace Tovric
