// The shipped levels played from the real start scene with an empty data folder: by scripted
// swipes, and by the built-in player.
#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/gameplay/TrainNodeHead.h"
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
    // Stage 3 up into its eye and round its left side, the score raised to 140 (instead of
    // harvesting a hundred trees first) so that wagons 0 to 13 show, then down its right side:
    // back at the eye's foot the head meets wagon 13, which rides 28 units behind it, about
    // once round the eye.
    void CrashOnceRoundTheEye() {
        Play(BattleStageType::Stage, 3);
        for (int swipe : {SwipeCode::Up, SwipeCode::Left}) {
            UntilWaiting();
            Swipe(swipe);
        }
        UntilWaiting();
        Battle().AddScore(140 - Battle().battleResult->score);
        Controller().OnCollected();
        const auto& wagons = Controller().mTrainWeagons;
        ASSERT_TRUE(wagons[13]->mIsActive);
        ASSERT_FALSE(wagons[14]->mIsActive);
        Swipe(SwipeCode::Right);
        for (int frame = 0; frame < 120 && !Shown(Ui().failPanel); ++frame) Frames(1);
        EXPECT_FALSE(wagons[14]->mIsActive) << "the eye's trees stay below 150 points";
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
    // Left along the bar, down the way back and round to the right end of the bar, left along
    // it (through the middle without a stop) and up over the arch: every tree on the way.
    for (int swipe : {SwipeCode::Left, SwipeCode::Down, SwipeCode::Left, SwipeCode::Up}) {
        UntilWaiting();
        Swipe(swipe);
    }
    for (int frame = 0; frame < 1200 && Table().mStageNo == 1; ++frame) Frames(1);
    ASSERT_EQ(Table().mStageNo, 2) << "Stage_1 was not won";
    // Advanced once and already saved when the celebration starts.
    EXPECT_EQ(SavedStageNo(), "2");
    EXPECT_FALSE(Logged("OnWin:"));
    EXPECT_FALSE(Shown(Ui().stageWinPanel));

    // 32 points show three wagons; they cheer one per frame, then the result comes.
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
    // The header, refreshed through the celebration and left behind the panel, still names the
    // level just won; only the next level's home screen names the next number.
    const Tovric::BattleProgressPanel& header = *Ui().battleProgressPanels[0];
    EXPECT_TRUE(Shown(&header));
    EXPECT_EQ(header.levelNoText->GetText(), "Level 1");
    const Tovric::PlayerController* wonLevel = &Controller();
    Ui().stageWinPanel->btnNextLevel->OnClick().Invoke();
    for (int frame = 0; frame < 600 && (Tovric::PlayerController::mInstance.Get() == wonLevel || !HomeShown()); ++frame)
        Frames(1);
    ASSERT_TRUE(HomeShown());
    ASSERT_EQ(Table().GetLoadedSceneName(), "Stage_2");
    EXPECT_EQ(header.levelNoText->GetText(), "Level 2");
}

TEST_F(LevelsTest, TheHeadRunningIntoAWagonOnceRoundTheEyeFailsTheRun) {
    Boot();
    CrashOnceRoundTheEye();
    EXPECT_TRUE(Shown(Ui().failPanel));
    EXPECT_TRUE(Logged("失败"));
    EXPECT_TRUE(Battle().mIsGameOver);
    EXPECT_FALSE(Controller().PlayerTrain().IsActive);
}

TEST_F(LevelsTest, AfterACrashThePlayerTriesTheLevelAgain) {
    Boot();
    // The continue is offered: the player declines it first.
    Table().mResurrectionPageRate = 100;
    CrashOnceRoundTheEye();
    ASSERT_TRUE(Shown(Ui().failPanel));
    const Tovric::PlayerController* crashed = &Controller();
    Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach();
    for (int frame = 0; frame < 600 && (Tovric::PlayerController::mInstance.Get() == crashed || !HomeShown()); ++frame)
        Frames(1);
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(Table().GetLoadedSceneName(), "Stage_3");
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

// The screen shapes the levels are framed for: the headless 9:16 and the narrowest phone, 9:19.5.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"9x16", 540, 960}, {"9x19_5", 540, 1170}};

class EveryLevelTest : public test::PlayingLevels, public ::testing::WithParamInterface<std::tuple<Level, Shape>> {
protected:
    void TearDown() override {
        eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        PlayingLevels::TearDown();
    }
    // The built-in player's last choices, to see where a lost level went wrong.
    static std::string LastSteps() {
        std::vector<std::string> steps;
        for (const auto& l : eng::Log::Lines())
            if (l.text.starts_with("autoplay:") || l.text.starts_with("key:")) steps.push_back(l.text);
        std::string out;
        for (size_t i = steps.size() > 24 ? steps.size() - 24 : 0; i < steps.size(); ++i) out += steps[i] + "\n";
        return out;
    }
    // Where the head car shows in the engine's main camera, 0..1 across and up.
    static glm::vec3 HeadInView() {
        const eng::Camera* camera = eng::Camera::Main();
        const Tovric::PlayerController* c = Tovric::PlayerController::mInstance.Get();
        if (!camera || !c || !c->mTrainHead) return {0.5f, 0.5f, 1};
        return camera->WorldToViewportPoint(c->mTrainHead->GetTransform().Position());
    }
};

TEST_P(EveryLevelTest, TheBuiltInPlayerWinsItWithTheHeadInViewThroughout) {
    const auto [level, shape] = GetParam();
    eng::Screen::SetSize(shape.width, shape.height);
    Boot();
    if (level.kind != BattleStageType::Stage || level.number != 1) Play(level.kind, level.number);
    Tovric::AutoPlayer& player = Tovric::AutoPlayer::Attach();
    long firstOut = -1;
    glm::vec3 out{0};
    // Five minutes of play at most.
    for (int frame = 0; frame < 18000 && player.Reports().empty(); ++frame) {
        Frames(1);
        const glm::vec3 v = HeadInView();
        const bool inside = v.z > 0 && v.x >= 0.05f && v.x <= 0.95f && v.y >= 0.05f && v.y <= 0.95f;
        if (!inside && firstOut < 0) {
            firstOut = engine->FrameCount();
            out = v;
        }
    }
    ASSERT_EQ(player.Reports().size(), 1u) << "the level never ended";
    const Tovric::LevelReport& r = player.Reports()[0];
    EXPECT_TRUE(r.win) << r.Line() << "\n" << LastSteps();
    EXPECT_EQ(r.kind, level.kind);
    EXPECT_EQ(r.scene, level.number);
    EXPECT_GE(r.score, r.pass);
    EXPECT_GT(r.pass, 0);
    EXPECT_EQ(firstOut, -1) << "the head left the view in frame " << firstOut << " at (" << out.x << ", " << out.y
                            << ")";
    EXPECT_EQ(r.inView, 1.0) << r.Json();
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

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelTest,
                         ::testing::Combine(::testing::ValuesIn(ShippedLevels()), ::testing::ValuesIn(kShapes)),
                         [](const auto& test) {
                             const Level& level = std::get<0>(test.param);
                             return std::string(level.kind == BattleStageType::Gold ? "Gold_" : "Stage_") +
                                    std::to_string(level.number) + "_" + std::get<1>(test.param).name;
                         });

}  // namespace
