// The "+N" over a collected pickup: where it shows, what it says, and that it goes.
#include "game/gameplay/ScorePop.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/game/GameTest.h"

namespace {

class ScorePopTest : public test::GameTest {
protected:
    eng::SceneObject* Pops() { return engine->Find(Tovric::ScorePop::kCanvasName); }
};

TEST_F(ScorePopTest, RisesOverThePickupFadesAndGoes) {
    Tovric::ScorePop::Show(5, {0, 0, 10});
    EXPECT_EQ(Pops(), nullptr) << "no camera, nothing to see";

    engine->CreateObject("Cam")->AddComponent<eng::Camera>();
    Tovric::ScorePop::Show(5, {0, 0, 10});
    Tovric::ScorePop::Show(3, {0, 0, -10});  // behind the camera
    ASSERT_NE(Pops(), nullptr);
    ASSERT_EQ(Pops()->Children().size(), 1u);
    eng::SceneObject* pop = Pops()->Children()[0];
    const auto* text = pop->GetComponent<eng::Text>();
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_FALSE(text->RaycastTarget());
    const float startY = pop->GetTransform().Position().y;
    EXPECT_NEAR(pop->GetTransform().Position().x, eng::Screen::Width() / 2.0f, 1) << "over the pickup";
    Frames(20);
    EXPECT_GT(pop->GetTransform().Position().y, startY + 10) << "it rises";
    Frames(15);
    EXPECT_LT(text->Color().a, 0.5f) << "and fades";
    Frames(30);
    EXPECT_TRUE(Pops()->Children().empty()) << "and is gone";
}

TEST_F(ScorePopTest, PickupsInQuickSuccessionCountUpOnOneLabelThatGoesWhenTheStreakEnds) {
    engine->CreateObject("Cam")->AddComponent<eng::Camera>();
    // A row of trees: one every five frames, the last worth two.
    for (int score : {1, 1, 1, 2}) {
        Tovric::ScorePop::Show(score, {0, 0, 10});
        Frames(5);
    }
    ASSERT_EQ(Pops()->Children().size(), 1u) << "one label, not a trail";
    const auto* text = Pops()->Children()[0]->GetComponent<eng::Text>();
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_GT(text->Color().a, 0.9f) << "still fully shown while the streak runs";

    // Half a second later the streak is over: the next pickup has a label of its own, and the
    // finished one rises, fades and goes as a single pop does.
    Frames(25);
    Tovric::ScorePop::Show(1, {0, 0, 10});
    ASSERT_EQ(Pops()->Children().size(), 2u);
    EXPECT_EQ(Pops()->Children()[1]->GetComponent<eng::Text>()->GetText(), "+1");
    Frames(45);
    EXPECT_TRUE(Pops()->Children().empty());
}

}  // namespace
