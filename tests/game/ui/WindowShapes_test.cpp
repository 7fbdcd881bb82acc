// The game in windows of other shapes than a phone's, drawn offscreen: the game area keeps a
// portrait aspect with plain bars beside or above and below it, and the screens laid out in it
// keep their widgets inside it and in their order.
#include "engine/core/GameArea.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TrainStoreSubPanel.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

struct Shape {
    int width, height;
    eng::GameArea area;  // expected
};

class WindowShapesTest : public test::ScreenTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = eng::Window::Open({"quorbel test", GetParam().width, GetParam().height, false});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL context here: " << e.what();
        }
        window->UpdateScreen();
        engine->GetSystem<eng::Renderer>();
    }
    void TearDown() override {
        engine.reset();  // the renderer goes while its context is still there
        window.reset();
        ScreenTest::TearDown();
    }
    // Where a widget is on the screen, as the last frame laid it out.
    static eng::Rect At(const eng::Component* c) {
        return c->GetObject()->GetComponent<eng::RectTransform>()->LaidOutScreenRect();
    }
    static bool Inside(const eng::Rect& r) {
        return r.min.x >= -0.5f && r.min.y >= -0.5f && r.min.x + r.size.x <= float(eng::Screen::Width()) + 0.5f &&
               r.min.y + r.size.y <= float(eng::Screen::Height()) + 0.5f;
    }
    // `upper` stands wholly above `lower`, with at least `gap` pixels between them.
    static bool Above(const eng::Rect& upper, const eng::Rect& lower, float gap = 0) {
        return upper.min.y >= lower.min.y + lower.size.y + gap - 0.5f;
    }
    std::unique_ptr<eng::Window> window;
};

TEST_P(WindowShapesTest, GameAreaKeepsAPortraitAspectBetweenPlainBars) {
    EXPECT_EQ(eng::FitGameArea(GetParam().width, GetParam().height), GetParam().area);
    Boot();
    HoldLevel();
    Seconds(0.5f);
    const eng::GameArea& a = GetParam().area;
    EXPECT_EQ(eng::Screen::Width(), a.width);
    EXPECT_EQ(eng::Screen::Height(), a.height);
    EXPECT_EQ(eng::Screen::OriginX(), a.x);
    EXPECT_EQ(eng::Screen::OriginY(), a.y);

    const eng::Picture pic = eng::ReadFrame(GetParam().width, GetParam().height);
    auto bar = [](eng::Picture::Pixel p) { return p.r < 30 && p.g < 30 && p.b < 40; };
    // Pictures count rows from the top; the area's origin is its bottom-left corner.
    const int top = GetParam().height - a.y - a.height;
    if (a.x > 4) {
        EXPECT_TRUE(bar(pic.At(2, GetParam().height / 2))) << "left bar";
        EXPECT_TRUE(bar(pic.At(GetParam().width - 3, GetParam().height / 2))) << "right bar";
    }
    if (top > 4) {
        EXPECT_TRUE(bar(pic.At(GetParam().width / 2, 2))) << "bar above";
    }
    EXPECT_FALSE(bar(pic.At(a.x + a.width / 2, top + a.height - 5))) << "the level's ground inside the area";

    // Home screen: the start button stands below the title card, both inside the area.
    const auto& home = *Ui().homePanel;
    EXPECT_TRUE(Inside(At(home.startBtn.Get())) && Inside(At(home.gameIcon.Get())));
    EXPECT_TRUE(Above(At(home.gameIcon.Get()), At(home.startBtn.Get())));
}

TEST_P(WindowShapesTest, TheTitleCardLeavesTheTrainWaitingOnTheHomeScreenInView) {
    Boot();
    Seconds(0.5f);
    const Tovric::PlayerController* controller = Tovric::PlayerController::mInstance.Get();
    ASSERT_TRUE(controller && controller->mTrainHead);
    const glm::vec3 head = eng::Camera::Main()->WorldToScreenPoint(controller->mTrainHead->GetTransform().Position());
    const eng::Rect card = At(Ui().homePanel->gameIcon.Get());
    // The head car and the arrows beside it reach about this far from its centre; an arrow up
    // (Stage_20's first junction has one) about half as far again, and it needs some air.
    const float reach = 0.04f * float(eng::Screen::Height()), reachUp = 0.08f * float(eng::Screen::Height());
    const bool clear = head.y + reachUp <= card.min.y || head.y - reach >= card.min.y + card.size.y ||
                       head.x + reach <= card.min.x || head.x - reach >= card.min.x + card.size.x;
    EXPECT_TRUE(clear) << "head at " << head.x << "," << head.y << "; card " << card.min.x << "," << card.min.y
                       << " size " << card.size.x << "x" << card.size.y;
}

TEST_P(WindowShapesTest, ResultPanelsKeepTheirButtonsInOrderAndInsideTheArea) {
    Boot();
    HoldLevel();
    Tovric::BattleTable::Require().mResurrectionPageRate = 100;  // always offer the continue
    OpenResult(*Ui().failPanel);
    const auto& fail = *Ui().failPanel;
    ASSERT_TRUE(fail.btnContinue->GetObject()->ActiveInHierarchy());
    EXPECT_TRUE(Inside(At(fail.btnContinue.Get())) && Inside(At(fail.btnNotContinue.Get())));
    EXPECT_TRUE(Above(At(fail.btnContinue.Get()), At(fail.btnNotContinue.Get())));

    Tovric::BattleTable::Require().mStageType = Tovric::BattleStageType::Gold;
    OpenResult(*Ui().goldWinPanel);
    const auto& gold = *Ui().goldWinPanel;
    EXPECT_TRUE(Inside(At(gold.btnGetGold.Get())) && Inside(At(gold.btnGoldNoThanks.Get())));
    EXPECT_TRUE(Above(At(gold.getGoldNumText.Get()), At(gold.btnGetGold.Get())));
    EXPECT_TRUE(Above(At(gold.btnGetGold.Get()), At(gold.btnGoldNoThanks.Get())));

    Tovric::BattleTable::Require().mStageType = Tovric::BattleStageType::Stage;
    OpenResult(*Ui().stageWinPanel);
    const auto& stage = *Ui().stageWinPanel;
    EXPECT_TRUE(Inside(At(stage.btnNextLevel.Get())) && Inside(At(stage.levelText.Get())));
    EXPECT_TRUE(Above(At(stage.totalGoldNumText.Get()), At(stage.levelText.Get())));
    EXPECT_TRUE(Above(At(stage.levelText.Get()), At(stage.btnNextLevel.Get())));

    // The last level won for the first time: its notice neither covers the badge nor the keys.
    Tovric::BattleTable::Require().mStageNo = Tovric::BattleTable::Require().mMaxStageNo + 1;
    OpenResult(*Ui().stageWinPanel);
    ASSERT_TRUE(Shown(stage.allClearedNotice));
    const eng::Rect column[] = {At(stage.levelText.Get()), At(stage.badge.Get()),
                                At(stage.allClearedNotice->GetComponent<eng::RectTransform>()),
                                At(stage.keySlots.at(0).image.Get()), At(stage.btnNextLevel.Get())};
    for (size_t i = 1; i < std::size(column); ++i) EXPECT_TRUE(Above(column[i - 1], column[i])) << i;
}

TEST_P(WindowShapesTest, TheSettingsKeepTheirThreeSwitchesInOrderAboveTheQuitButton) {
    Boot();
    HoldLevel();
    Ui().homePanel->OnClickSetting();
    Seconds(0.5f);  // the card has popped in
    const auto& settings = *Ui().settingPanel;
    const eng::SceneObject* quit = engine->Find("QuitButton");
    ASSERT_NE(quit, nullptr);
    const eng::Rect rows[] = {At(settings.musicOnBtn.Get()), At(settings.bgmOnBtn.Get()), At(settings.shakeOnBtn.Get()),
                              At(quit->GetComponent<eng::Button>())};
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_TRUE(Inside(rows[i])) << "row " << i;
        if (i > 0) {
            EXPECT_TRUE(Above(rows[i - 1], rows[i])) << "row " << i - 1 << " over row " << i;
        }
    }
    EXPECT_TRUE(Above(At(settings.closeBtn.Get()), rows[0])) << "the close button clears the first row";
}

TEST_P(WindowShapesTest, TheStoreKeepsItsPageDotsClearOfTheDrawButtonAndTheLineUnderThem) {
    Boot();
    HoldLevel();
    Ui().homePanel->OnClickStore();
    Seconds(0.5f);  // the cards have popped in
    const auto& store = *Ui().trainStorePanel;
    const auto& draw = *store.subPanls.at(0);
    const eng::SceneObject* dots = engine->Find("PageDots");
    ASSERT_TRUE(dots && Shown(draw.drawBtn) && Shown(store.swipeHintText));
    // Seen apart, not merely not overlapping (the screens scale with the area's width).
    const float gap = 0.01f * float(eng::Screen::Width());
    const eng::Rect dotsAt = At(dots->GetComponent<eng::RectTransform>());
    EXPECT_TRUE(Inside(dotsAt) && Inside(At(store.swipeHintText.Get())));
    EXPECT_TRUE(Above(At(draw.drawBtn.Get()), dotsAt, gap)) << "the draw button over the dots";
    EXPECT_TRUE(Above(dotsAt, At(store.swipeHintText.Get()), gap)) << "the dots over the hint";

    // With every train owned the page's notice and the store's take the button's and the hint's places.
    for (const std::string& id : Tovric::TrainCatalog::Ids()) Tovric::TrainsData::Own(Data(), id);
    Ui().trainStorePanel->Refresh();
    Seconds(0.5f);
    ASSERT_TRUE(Shown(draw.drawDoneText) && Shown(store.allUnlockedText));
    EXPECT_FALSE(Shown(store.swipeHintText));
    EXPECT_TRUE(Inside(At(store.allUnlockedText.Get())));
    EXPECT_TRUE(Above(At(draw.drawDoneText.Get()), dotsAt, gap)) << "the page's notice over the dots";
    EXPECT_TRUE(Above(dotsAt, At(store.allUnlockedText.Get()), gap)) << "the dots over the store's notice";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         testing::Values(Shape{960, 540, {277, 0, 405, 540}}, Shape{720, 720, {90, 0, 540, 720}},
                                         Shape{444, 960, {0, 0, 444, 960}}, Shape{270, 480, {0, 0, 270, 480}},
                                         Shape{400, 1000, {0, 66, 400, 867}}, Shape{900, 700, {187, 0, 525, 700}}),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
