// The shipped levels played from the real start scene with an empty data folder: by scripted
// swipes, and by the built-in player.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/persistence/DataManager.h"
#include "game/shell/StringManager.h"
#include "tests/game/autoplay/PlayingLevels.h"

namespace {

using Tovric::BattleStageType;
using Tovric::SwipeCode;

class LevelsTest : public test::PlayingLevels {
protected:
    // The frame in which a log line containing `fragment` first appeared, from `since` on.
    struct Watch {
        std::string fragment;
        long frame = -1;
    };
    void FramesWatching(int n, std::vector<Watch*> watches) {
        for (int i = 0; i < n; ++i) {
            const size_t before = eng::Log::Lines().size();
            Frames(1);
            for (size_t l = before; l < eng::Log::Lines().size(); ++l)
                for (Watch* w : watches)
                    if (w->frame < 0 && eng::Log::Lines()[l].text.find(w->fragment) != std::string::npos)
                        w->frame = engine->FrameCount();
        }
    }
    // Stage 4 up to the top-left corner, the score raised to 120 (instead of harvesting a hundred
    // trees first) so that wagons 0 to 11 show, then into the ear there and round it: the head
    // comes back to the corner as wagon 11 passes i
    void CrashIntoWagon11() {
        Play(BattleStageType::Stage, 4);
        for (int swipe : {SwipeCode::Up, SwipeCode::Up, SwipeCode::Left}) {
            UntilWaiting();
            Swipe(swipe);
        }
        UntilWaiting();
        Battle().AddScore(120 - Battle().battleResult->score);
        Controller().OnCollected();
        const auto& wagons = Controller().mTrainWeagons;
        ASSERT_TRUE(wagons[11]->mIsActive);
        ASSERT_FALSE(wagons[12]->mIsActive);
        Swipe(SwipeCode::Left);
        UntilWaiting();
        EXPECT_FALSE(wagons[12]->mIsActive) << "the ear's trees stay below 130 points";
        Swipe(SwipeCode::Right);
        for (int frame = 0; frame < 120 && !Shown(Ui().failPanel); ++frame) Frames(1);
    }
    static std::string SavedStageNo() {
        auto battle = Tovric::DataManager::LoadDataItemFullPath(
            "Battle", Tovric::DataManager::SavePath(Tovric::StringManager::mBattleFile));
        auto item = Tovric::DataManager::GetDataItemInList("mStageNo", battle);
        return item ? item->mValue : "";
    }
};

TEST_F(LevelsTest, ScriptedSwipesWinStage1) {
    Boot();
    ASSERT_EQ(Table().GetLoadedSceneName(), "Stage_1");
    // Left along the bar, up over the arch, left along the bar again: every tree on the way.
    for (int swipe : {SwipeCode::Left, SwipeCode::Up, SwipeCode::Left}) {
        UntilWaiting();
        Swipe(swipe);
    }
    for (int frame = 0; frame < 1200 && Table().mStageNo == 1; ++frame) Frames(1);
    ASSERT_EQ(Table().mStageNo, 2) << "Stage_1 was not won";
    // Advanced once and already saved when the celebration starts.
    EXPECT_EQ(SavedStageNo(), "2");
    EXPECT_FALSE(Logged("OnWin:"));
    EXPECT_FALSE(Shown(Ui().stageWinPanel));

    // 33 points show three wagons; they cheer one per frame, then the result comes.
    Watch w0{"OnWin:0"}, w1{"OnWin:1"}, w2{"OnWin:2"}, w3{"OnWin:3"}, won{"【游戏胜利】"};
    FramesWatching(30, {&w0, &w1, &w2, &w3, &won});
    ASSERT_GT(w0.frame, 0);
    EXPECT_EQ(w1.frame, w0.frame + 1);
    EXPECT_EQ(w2.frame, w0.frame + 1 + 1);
    EXPECT_EQ(w3.frame, -1) << "wagon 3 was never shown";
    EXPECT_GT(won.frame, w2.frame);
    EXPECT_TRUE(Shown(Ui().stageWinPanel));
    EXPECT_EQ(Table().mStageNo, 2);
    EXPECT_EQ(Ui().stageWinPanel->levelText->GetText(), "Level 1");
}

TEST_F(LevelsTest, TheHeadRunningIntoWagon11FailsTheRun) {
    Boot();
    CrashIntoWagon11();
    EXPECT_TRUE(Shown(Ui().failPanel));
    EXPECT_TRUE(Logged("失败"));
    EXPECT_TRUE(Battle().mIsGameOver);
    EXPECT_FALSE(Controller().PlayerTrain().IsActive);
}

TEST_F(LevelsTest, AfterACrashThePlayerTriesTheLevelAgain) {
    Boot();
    // The continue is offered: the player declines it first.
    Table().mResurrectionPageRate = 100;
    CrashIntoWagon11();
    ASSERT_TRUE(Shown(Ui().failPanel));
    const Tovric::PlayerController* crashed = &Controller();
    Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach();
    for (int frame = 0; frame < 600 && (Tovric::PlayerController::mInstance.Get() == crashed || !HomeShown()); ++frame)
        Frames(1);
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(Table().GetLoadedSceneName(), "Stage_4");
    EXPECT_EQ(Battle().battleResult->GetTotalScore(), 0);
    ASSERT_EQ(player.Reports().size(), 1u);
    EXPECT_FALSE(player.Reports()[0].win);
}

TEST_F(LevelsTest, AfterAGoldWinThePlayerCollectsTheGoldAndGoesOn) {
    Boot();
    Play(BattleStageType::Gold, 1);
    const int gold = Data().Gold();
    Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach();
    for (int frame = 0; frame < 6000 && player.Reports().size() < 2; ++frame) Frames(1);
    ASSERT_EQ(player.Reports().size(), 2u);
    EXPECT_EQ(player.Reports()[0].Line().substr(0, 22), "level 1 Gold 1 win sco");
    EXPECT_EQ(Data().Gold(), gold + player.Reports()[0].score) << "collected once, without the video";
    EXPECT_EQ(player.Reports()[1].kind, BattleStageType::Stage);
    EXPECT_TRUE(player.Reports()[1].win);
}

struct Level {
    BattleStageType kind;
    int number;
};

class EveryLevelTest : public test::PlayingLevels, public ::testing::WithParamInterface<Level> {};

TEST_P(EveryLevelTest, TheBuiltInPlayerWinsIt) {
    const Level level = GetParam();
    Boot();
    if (level.kind != BattleStageType::Stage || level.number != 1) Play(level.kind, level.number);
    Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach();
    // Five minutes of play at most.
    for (int frame = 0; frame < 18000 && player.Reports().empty(); ++frame) Frames(1);
    ASSERT_EQ(player.Reports().size(), 1u) << "the level never ended";
    const Tovric::LevelReport& r = player.Reports()[0];
    EXPECT_TRUE(r.win) << r.Line();
    EXPECT_EQ(r.kind, level.kind);
    EXPECT_EQ(r.scene, level.number);
    EXPECT_GE(r.score, r.pass);
    EXPECT_GT(r.pass, 0);
}

// Every level scene in assets/scenes.
std::vector<Level> ShippedLevels() {
    std::vector<Level> out;
    for (const auto& e : std::filesystem::directory_iterator(test::SourceDir() + "/assets/scenes")) {
        const std::string name = e.path().stem().string();
        for (auto [prefix, kind] : {std::pair{"Stage_", BattleStageType::Stage}, {"Gold_", BattleStageType::Gold}})
            if (name.starts_with(prefix)) out.push_back({kind, std::stoi(name.substr(std::string(prefix).size()))});
    }
    std::sort(out.begin(), out.end(),
              [](const Level& a, const Level& b) { return std::pair(a.kind, a.number) < std::pair(b.kind, b.number); });
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelTest, ::testing::ValuesIn(ShippedLevels()), [](const auto& test) {
    return std::string(test.param.kind == BattleStageType::Gold ? "Gold_" : "Stage_") +
           std::to_string(test.param.number);
});

}  // namespace
